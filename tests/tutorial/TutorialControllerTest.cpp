/*
 * Checks how the tutorial's checkpoint is loaded, saved and used: to gate analytics events, to
 * choose the first scene, and to pass an exit report to the current step. The checkpoint is a
 * static of the controller, so many tests need no controller object and reset the process state to
 * act as a new run. The expected values are written against checkpoint numbers, including ones
 * outside the normal range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPhase.h"

namespace {

using engine::LocalSettings;
using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Zorvatti::Analytics::AnalyticsManager;

class TutorialControllerTest : public rackshot::testing::ServicesTest {
 protected:
  void TearDown() override {
    // The hook is static and would stay set for later tests. It is cleared before the base class
    // takes the engine down.
    AnalyticsManager::tutorialFinishedHook = {};
    ServicesTest::TearDown();
  }

  AnalyticsManager* LoadAnalytics() {
    engine::Ref<AnalyticsManager> manager;
    LoadScene("Analytics", [&] {
      auto* object = engine::GameObject::Create("Analytics");
      auto* sender = object->AddComponent<QuorvaneGamesCloudAnalytics>();
      manager = object->AddComponent<AnalyticsManager>();
      // Connects the sender to the manager by hand, inside the build function, so the link exists
      // before the manager's first frame.
      manager->cloudAnalytics = sender;
    });
    Step(2);
    return manager.get();
  }

  // Keeps the order in which the events were recorded, so comparing the lists checks the sequence
  // as well as the names.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : services().analytics().events()) names.push_back(event.name);
    return names;
  }
};

TEST_F(TutorialControllerTest, FinishedAtNameEnteredAndCompletedOnlyAndTheAnalyticsGateFollows) {
  AnalyticsManager* analytics = LoadAnalytics();
  AnalyticsManager::tutorialFinishedHook = TutorialController::IsFinished;
  // Being finished is not a matter of reaching a number: 5 and 6 are finished, but 7 and 42 are
  // not, so a plain "at least 5" would fail here.
  const struct {
    int checkpoint;
    bool finished;
  } cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {4, false},
               {5, true},  {6, true},  {7, false}, {42, false}, {-1, false}};
  for (const auto& c : cases) {
    TutorialController::tutorialCheckpoint = static_cast<TutorialCheckpoint>(c.checkpoint);
    EXPECT_EQ(TutorialController::IsFinished(), c.finished) << c.checkpoint;
    // Records and log lines pile up over the rows; without clearing both, an earlier row could
    // satisfy the checks of a later one.
    services().analytics().ClearRecords();
    log().Clear();
    // This event goes through the hook and is dropped while the tutorial is unfinished. The two
    // sent through TutorialController pass whatever the checkpoint is.
    analytics->LogEvent("qv_lootbox_get", true);
    TutorialController::LogCloudEvent("qv_tutorial_win_screen_continue");
    TutorialController::LogCloudEventDictionary("qv_tutorial_match_finished",
                                                {{"tut_score_player", 20}, {"tut_score_bot", 18}});
    const std::vector<std::string> ungated{"qv_tutorial_win_screen_continue", "qv_tutorial_match_finished"};
    if (c.finished) {
      EXPECT_EQ(EventNames(), (std::vector<std::string>{"qv_lootbox_get", ungated[0], ungated[1]}));
    } else {
      EXPECT_EQ(EventNames(), ungated) << c.checkpoint;
      EXPECT_TRUE(log().Contains("Tutorial not finished Skipping qv_lootbox_get")) << c.checkpoint;
    }
    // The dictionary form goes without the balances.
    const auto& parameters = services().analytics().events().back().parameters;
    // The match event was sent last, so back() is that one. A count of exactly two shows nothing
    // was added to the dictionary, and asserting it guards the index below.
    ASSERT_EQ(parameters.size(), 2u) << c.checkpoint;
    EXPECT_EQ(parameters[0].name, "tut_score_player");
    EXPECT_TRUE(log().Contains("[EVENT] log event with dictionary params, event name: qv_tutorial_match_finished"));
    EXPECT_TRUE(log().Contains("[EVENT] log event no params, event name: qv_tutorial_win_screen_continue"));
  }
}

TEST_F(TutorialControllerTest, CheckpointIsReadFromTheStoreOnceAndKeptAsItsNumber) {
  TutorialController::LoadTutorialCheckpoint();
  EXPECT_EQ(TutorialController::tutorialCheckpoint, TutorialCheckpoint::NONE);  // no stored key

  for (int stored : {7, 42}) {
    // Resetting the process state also clears the memory of having loaded, so the load below reads
    // the store again.
    engine::ProcessState::ResetAll();
    LocalSettings::SetInt("TutorialCheckpoint", stored);
    TutorialController::LoadTutorialCheckpoint();
    // The number is kept as stored, so 42 stays 42 instead of falling back to NONE.
    EXPECT_EQ(static_cast<int>(TutorialController::tutorialCheckpoint), stored);
    // Changes the store behind the controller's back: with no reset in between, the second load
    // must leave the first value alone.
    LocalSettings::SetInt("TutorialCheckpoint", 6);
    TutorialController::LoadTutorialCheckpoint();  // read once per process
    EXPECT_EQ(static_cast<int>(TutorialController::tutorialCheckpoint), stored);
  }
}

TEST_F(TutorialControllerTest, BootStartsInTheTutorialCourtBelowGameplayFinishedOrAtPlayerSelected) {
  TutorialController::LoadTutorialCheckpoint();
  EXPECT_TRUE(TutorialController::StartsInTutorialScene());  // no stored key
  // The tutorial scene is chosen for values below 2 and for 7 alone. So -1 starts there, while 3
  // and 42 do not, being neither below 2 nor equal to 7.
  const struct {
    int stored;
    bool tutorialScene;
  } cases[] = {{0, true},  {1, true},  {7, true},   {2, false}, {3, false},
               {4, false}, {5, false}, {6, false}, {42, false}, {-1, true}};
  for (const auto& c : cases) {
    engine::ProcessState::ResetAll();
    LocalSettings::SetInt("TutorialCheckpoint", c.stored);
    TutorialController::LoadTutorialCheckpoint();
    EXPECT_EQ(TutorialController::StartsInTutorialScene(), c.tutorialScene) << c.stored;
  }
}

TEST_F(TutorialControllerTest, SaveSetsTheValueAndItsStoredCopyTogether) {
  // Opens the file-backed store, so the saved checkpoint can be read again after the restart.
  OpenPlayerStore("player-1");
  TutorialController::LoadTutorialCheckpoint();
  // A lower value overwrites a higher one: the step engine decides what is saved.
  for (auto checkpoint : {TutorialCheckpoint::PLAYER_SELECTED, TutorialCheckpoint::GAMEPLAY_FINISHED,
                          TutorialCheckpoint::INITIAL_SHOTS_DONE}) {
    TutorialController::SaveTutorialCheckpoint(checkpoint);
    EXPECT_EQ(TutorialController::tutorialCheckpoint, checkpoint);
    // With -1 as the default, a key that was never written cannot pass for a saved checkpoint.
    EXPECT_EQ(LocalSettings::GetInt("TutorialCheckpoint", -1), static_cast<int>(checkpoint));
  }
  EXPECT_TRUE(QuorvaneGamesCloudPrefs::intKeys.Contains("global", "TutorialCheckpoint"));  // goes up with "global"
  // The next boot reads what was saved.
  RestartServices();
  // Clears the checkpoint held in memory. The last value saved is also the lowest of the three, so
  // a store that kept the highest one would fail the check below.
  engine::ProcessState::ResetAll();
  OpenPlayerStore("player-1");
  TutorialController::LoadTutorialCheckpoint();
  EXPECT_EQ(TutorialController::tutorialCheckpoint, TutorialCheckpoint::INITIAL_SHOTS_DONE);
}

TEST_F(TutorialControllerTest, ReportReachesOnlyTheControllerOnTheObjectNamedTutorialController) {
  TutorialController::tutorialCheckpoint = static_cast<TutorialCheckpoint>(42);  // no resume: the step is set here
  int exits = 0;
  // The first row is the one that works, and each later row breaks one condition: no object, no
  // controller on it, a name that differs by a suffix, or an inactive object.
  const struct {
    const char* scene;
    const char* objectName;
    bool withController;
    bool active;
    bool reported;
  } cases[] = {
      {"HomeScene", "TutorialController", true, true, true},
      {"NoObject", nullptr, false, true, false},
      {"NoController", "TutorialController", false, true, false},
      {"OtherName", "TutorialController (1)", true, true, false},
      {"Inactive", "TutorialController", true, false, false},
  };
  for (const auto& c : cases) {
    exits = 0;
    LoadScene(c.scene, [&] {
      if (!c.objectName) return;
      auto* object = engine::GameObject::Create(c.objectName);
      if (!c.withController) return;
      auto* controller = object->AddComponent<TutorialController>();
      // The step sits on a child object, so making the controller's object inactive takes the step
      // out of the active scene with it.
      auto* step = engine::GameObject::Create("Step", object->transform())->AddComponent<TutorialPhase>();
      // The callback counts into a variable outside the scene, so a call on the wrong row shows up
      // as well as a missing one.
      step->OnExitPhase = {[&] { ++exits; }};
      controller->currentPhase = step;
      object->SetActive(c.active);
    });
    // The NoObject row follows one with a working controller and still expects no report, so
    // loading a scene has to remove the objects of the one before.
    Step(2);
    EXPECT_EQ(TutorialController::ReportExitPhase(), c.reported) << c.scene;
    // A delivered report must run the step's exit callback exactly once; an undelivered one must
    // not run it at all.
    EXPECT_EQ(exits, c.reported ? 1 : 0) << c.scene;
  }

  // A controller without a current step takes the report and does nothing.
  LoadScene("Bare", [] { engine::GameObject::Create("TutorialController")->AddComponent<TutorialController>(); });
  Step(2);
  // True means that a controller was found, not that a step was left.
  EXPECT_TRUE(TutorialController::ReportExitPhase());
}

TEST_F(TutorialControllerTest, UngatedReportWithoutAnAnalyticsObjectIsAnErrorLine) {
  // No scene with an analytics object is loaded, so the event has nothing to send it. It must be
  // missing from the service's records, and the error line must name it.
  TutorialController::LogCloudEvent("qv_tutorial_play_click");
  EXPECT_TRUE(services().analytics().events().empty());
  EXPECT_TRUE(log().ContainsError("qv_tutorial_play_click"));
}

}  // namespace
