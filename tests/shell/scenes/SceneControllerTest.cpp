/*
 * Drives SceneController through real scene loads, first on its own and then with a transition
 * screen, a loading scene and analytics around it. A request goes to the switcher, the engine
 * loads over the following frames, and the name comes back through OnSceneLoadedCallback into a
 * list that the tests compare. In the fuller fixture a request is held until
 * CustomizationInitFinished(true), so a test that wants a switch has to call that first. Several
 * switches are static and shared with the code under test, such as sentMatchEndEvent and
 * tournamentMatchStarted, so the tests set them by hand before the load that reads them.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "platform/engine/Core.h"
#include "platform/services/telemetry/Analytics.h"
#include "platform/ui/graphics/Image.h"
#include "shell/scenes/LoadingScene.h"
#include "shell/scenes/SceneController.h"
#include "shell/tournaments/TournamentsController.h"
#include "tests/shell/scenes/FlowTestScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using QuorvaneGames::Tournaments::TournamentsController;
using Zorvatti::Analytics::AnalyticsManager;

class SceneControllerTest : public rackshot::testing::EngineTest {};

TEST_F(SceneControllerTest, EverySceneLoadIsToldByNameAndReopensTheMatchEndEvent) {
  std::vector<std::string> told;
  // Subscribed before the first load, so the scene that creates the switcher is counted as well.
  auto listener = SceneController::OnSceneLoadedCallback.Subscribe([&](const std::string& scene) { told.push_back(scene); });
  LoadScene("First", [] {
    engine::GameObject* switcher = engine::GameObject::Create("SceneController");
    switcher->AddComponent<SceneController>();
    // The switcher has to outlive the scene that made it, or nobody would be there to hear the
    // next load.
    engine::DontDestroyOnLoad(switcher);
  });
  Step(2);
  ASSERT_EQ(told.size(), 1u);
  ASSERT_NE(SceneController::Instance(), nullptr);

  // Raised by hand so that the reset to false made by the next load can be seen.
  AnalyticsManager::sentMatchEndEvent = true;
  LoadScene("Second", [] {});
  Step(2);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0], told[1]);
  EXPECT_FALSE(AnalyticsManager::sentMatchEndEvent);

  // A disabled switcher hears nothing and is forgotten.
  SceneController::Instance()->setEnabled(false);
  // Raised again: this time it must stay true, which shows that the disabled switcher did not
  // handle the load.
  AnalyticsManager::sentMatchEndEvent = true;
  LoadScene("Third", [] {});
  Step(2);
  EXPECT_EQ(told.size(), 2u);
  EXPECT_TRUE(AnalyticsManager::sentMatchEndEvent);
}

// The switcher with its transition screen in a boot scene, the analytics, and the scenes it switches to.
class SwitcherTest : public rackshot::testing::ServicesTest {
 protected:
  // The order matters: services first, then the scenes by name, then the boot that builds the
  // switcher, and last the listener and the clearing of records, so that each test starts with
  // nothing told and nothing logged.
  void SetUp() override {
    ServicesTest::SetUp();
    AnalyticsManager::tutorialFinishedHook = [] { return false; };  // the failure's event passes the gate anyway
    for (const char* scene : {"Court", "HomeScene"}) engine::SceneManager::RegisterScene(scene, [] {});
    // This builder runs again at each load of the loading scene, so bar_ then points at the new
    // bar.
    engine::SceneManager::RegisterScene(SceneController::kLoadingScene, [this] {
      auto* loading = engine::GameObject::Create("Loading")->AddComponent<LoadingScene>();
      bar_ = engine::GameObject::Create("Bar")->AddComponent<engine::ui::Image>();
      loading->loadingBar = bar_.get();
    });
    LoadScene("SwitcherBoot", [this] {
      switcher_.Build();
      engine::GameObject* services = engine::GameObject::Create("Analytics");
      auto* sender = services->AddComponent<QuorvaneGamesCloudAnalytics>();
      services->AddComponent<AnalyticsManager>()->cloudAnalytics = sender;
    });
    Step(2);
    // Subscribed after the boot, so "SwitcherBoot" does not appear in told.
    told_ = SceneController::OnSceneLoadedCallback.Subscribe([this](const std::string& scene) { told.push_back(scene); });
    services().analytics().ClearRecords();
    log().Clear();
  }
  // The hook is static and would otherwise stay in force for tests that follow.
  void TearDown() override {
    AnalyticsManager::tutorialFinishedHook = {};
    ServicesTest::TearDown();
  }

  SceneController& switcher() { return *switcher_.controller; }
  // Counts the events of one name and checks on the way that each of them carries no parameters.
  int Events(const std::string& name) {
    int count = 0;
    for (const auto& event : services().analytics().events()) {
      if (event.name != name) continue;
      EXPECT_TRUE(event.parameters.empty()) << name;
      ++count;
    }
    return count;
  }

  flowtest::Switcher switcher_;
  // Empty until the loading scene has been built; readers test it before use.
  engine::Ref<engine::ui::Image> bar_;
  std::vector<std::string> told;
  // Kept as a member so that it lasts beyond SetUp, and declared after told so that it is
  // destroyed before the list its callback writes to.
  engine::Subscription told_;
};

TEST_F(SwitcherTest, ItStartsWithTheScreenHiddenAndStaysTheOnlySwitcher) {
  EXPECT_EQ(SceneController::Instance(), &switcher());
  EXPECT_FALSE(switcher_.screen->activeSelf());

  // A second switcher built while the first is alive has to give way: Instance() stays with the
  // first.
  flowtest::Switcher copy;
  LoadScene("WithACopy", [&] { copy.Build(); });
  Step(2);
  EXPECT_EQ(copy.controller.get(), nullptr);  // gone with its object
  EXPECT_EQ(SceneController::Instance(), &switcher());
  EXPECT_THAT(told, ElementsAre("WithACopy"));  // told once: the copy never listened
}

TEST_F(SwitcherTest, LoadsAreHeldUntilTheContentIsInAndTheLastHeldNameLoads) {
  // Both requests come before the content is in. The second name replaces the first, so Court is
  // not loaded later either.
  switcher().LoadScene("Court");
  switcher().LoadScene("HomeScene");
  Step(5);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(switcher().sceneNameToLoad(), "HomeScene");

  switcher().CustomizationInitFinished(true);
  Step(2);
  EXPECT_THAT(told, ElementsAre("HomeScene"));
  // The texts show the path of a held load: two requests noted with False, then the finished
  // content names the held scene and sends it through LoadScene once more, now with True.
  EXPECT_THAT(log().texts(engine::LogType::Log),
              ElementsAre("LoadScene Court: Init finished False", "LoadScene HomeScene: Init finished False",
                          "INIT FINISHED to load: HomeScene", "LoadScene HomeScene: Init finished True"));

  // From now on a load goes at once and leaves the remembered destination alone.
  switcher().LoadScene("Court");
  Step(1);
  EXPECT_THAT(told, ElementsAre("HomeScene", "Court"));
  EXPECT_EQ(switcher().sceneNameToLoad(), "HomeScene");
}

TEST_F(SwitcherTest, AFailedContentLoadSendsItsEventEachTimeAndLoadsNothingUntilALaterSuccess) {
  switcher().LoadScene("HomeScene");
  for (int failure = 1; failure <= 2; ++failure) {
    switcher().CustomizationInitFinished(false);
    // Thirty frames leave room for the event to go out and for a wrongly started load to show up
    // in told.
    Step(30);
    // The count follows the loop, 1 and then 2, so a repeated failure is reported again.
    EXPECT_EQ(Events("qv_loading_fail"), failure);
    EXPECT_EQ(log().Count("CustomizationInitFinished Failed"), static_cast<std::size_t>(failure));
    EXPECT_TRUE(log().ContainsError("CustomizationInitFinished Failed"));
  }
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(switcher().customizationInitFinished());

  // The name held since before both failures is still remembered, and success adds no failure
  // event.
  switcher().CustomizationInitFinished(true);
  Step(2);
  EXPECT_THAT(told, ElementsAre("HomeScene"));
  EXPECT_EQ(Events("qv_loading_fail"), 2);
}

TEST_F(SwitcherTest, TheTransitionScreenCoversTheSwitchAndDepartsOnlyFromTheDestination) {
  // Without this the requests below would be held and no transition would finish.
  switcher().CustomizationInitFinished(true);
  // Each case gives the route, the names expected in order, and how long the screen waits at the
  // destination before it departs.
  const struct {
    const char* name;
    bool throughLoadingScene;
    bool tournamentMatch;
    std::vector<std::string> told;
    double departingDelay;
  } cases[] = {
      {"straight", false, false, {"Court"}, 0.0},
      {"through the loading scene", true, false, {"LoadingScene", "Court"}, 0.0},
      {"back from a tournament match", true, true, {"LoadingScene", "Court"}, SceneController::delayDepartingAnimInSeconds},
  };
  for (const auto& c : cases) {
    TournamentsController::tournamentMatchStarted = c.tournamentMatch;
    told.clear();
    // The switcher is shared by the cases and its departures add up, so each case works with the
    // difference.
    const int departuresBefore = switcher_.Departures();
    std::vector<int> departuresWhenTold;
    double arrived = -1.0;
    // Notes at each told scene how many departures had begun by then, and the time at which Court
    // arrived.
    auto watch = SceneController::OnSceneLoadedCallback.Subscribe([&](const std::string& scene) {
      departuresWhenTold.push_back(switcher_.Departures() - departuresBefore);
      if (scene == "Court") arrived = engine::Time::time();
    });
    std::vector<float> shown;  // the loading bar, frame by frame

    if (c.throughLoadingScene)
      switcher().LoadSceneWithTransitionAndLoadingScene("Court");
    else
      switcher().LoadSceneWithTransition("Court");
    EXPECT_TRUE(switcher_.screen->activeSelf()) << c.name;
    Step(25);  // the arrival clip runs: nothing loads yet
    EXPECT_TRUE(told.empty()) << c.name;

    // The bar is sampled before the end is tested. On the straight route there is no bar, so shown
    // stays empty and the range check below has nothing to look at.
    ASSERT_TRUE(RunUntil([&] {
      if (bar_) shown.push_back(bar_->fillAmount());
      return !switcher().transitionEnabled();
    })) << c.name;
    const double departed = engine::Time::time();
    EXPECT_EQ(told, c.told) << c.name;
    // Nothing departs from the loading scene; the destination departs at once or after the delay.
    if (c.throughLoadingScene) {
      EXPECT_EQ(departuresWhenTold.front(), 0) << c.name;
    }
    // With no delay the departure has already begun when Court is told, giving 1; with a delay it
    // is still to come, giving 0.
    EXPECT_EQ(departuresWhenTold.back(), c.departingDelay > 0.0 ? 0 : 1) << c.name;
    // The wait may not be shorter than the delay, apart from rounding, and must be less than one
    // frame longer. With a delay of 0 the departure therefore falls in the frame of arrival.
    EXPECT_GE(departed - arrived, c.departingDelay - 1e-6) << c.name;
    EXPECT_LT(departed - arrived, c.departingDelay + 1.0 / 60.0) << c.name;
    EXPECT_EQ(switcher_.Departures() - departuresBefore, 1) << c.name;
    for (float fill : shown) {
      EXPECT_GE(fill, 0.f) << c.name;
      EXPECT_LE(fill, 1.f) << c.name;
    }

    // The departing clip's end hides the screen.
    EXPECT_TRUE(switcher_.screen->activeSelf()) << c.name;
    Step(31);
    EXPECT_FALSE(switcher_.screen->activeSelf()) << c.name;
    EXPECT_EQ(switcher().GetAsyncLoadingProgress(), 1.f) << c.name;
  }
}

}  // namespace
