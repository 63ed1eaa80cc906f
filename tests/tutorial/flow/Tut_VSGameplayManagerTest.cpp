/*
 * Checks the match manager with a bare screen and a three-step chain: the branch after the match,
 * the countdown, and the shots read from the opponent's difficulty row. The chain makes the branch
 * visible, with Result as the match's next step and Replay as its alternative. The links are set
 * while the scene is being built, so they are in place before the manager starts. Results come
 * back through the journal, the countdown text, the analytics events and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "match/opponent/CPUDifficultyData.h"
#include "match/screen/VSUIManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/Text.h"
#include "tests/tutorial/TutorialSceneTest.h"
#include "tutorial/flow/Tut_VSGameplayManager.h"
#include "tutorial/match/Tut_PlayerControllerCPU.h"

namespace {

class Tut_VSGameplayManagerTest : public rackshot::testing::TutorialSceneTest {
 protected:
  // The manager with a bare match screen (its countdown text) and the chain: the match, its win and its replay.
  void LoadManager(const std::function<void(Tut_VSGameplayManager*)>& build = {}) {
    LoadTutorialScene([&](TutorialController* c) {
      TutorialPhase* match = AddStep(c, "Match");
      AddStep(c, "Result", match);
      // No `after` here: Replay must hang on the alternative link, and passing the match would
      // overwrite its nextPhase.
      match->nextPhaseAlternative = AddStep(c, "Replay");
      c->initialPhase = match;
      manager = engine::GameObject::Create("Tut_VSGameplayManager")->AddComponent<Tut_VSGameplayManager>();
      manager->tutorialController = c;
      screen = engine::GameObject::Create("MatchScreen")->AddComponent<VSUIManager>();
      screen->tutorial = true;
      screen->countdown = engine::GameObject::Create("CountdownText")->AddComponent<engine::ui::Text>();
      manager->vsUIManager = screen;
      if (build) build(manager);
    });
    Step(1);  // the controller starts
  }

  bool Sent(const std::string& name) {
    const std::vector<std::string> names = EventNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  Tut_VSGameplayManager* manager = nullptr;
  VSUIManager* screen = nullptr;
  // Lives in the fixture because the manager is given a pointer to it.
  CPUDifficultyData difficulties;
};

TEST_F(Tut_VSGameplayManagerTest, TheWinnerGoesOnALossOrADrawReplays) {
  struct Case {
    int player, opponent;
    const char* next;
  };
  // The player must have strictly more: 3:3 goes to Replay like 2:5.
  for (const Case& c : {Case{5, 3, "Result"}, Case{3, 3, "Replay"}, Case{2, 5, "Replay"}}) {
    journal.clear();
    LoadManager();
    screen->SetTotalScores(c.player, c.opponent);
    manager->TutorialPhaseBranch();
    EXPECT_EQ(GlobalVariables::userPlayerScore, c.player);
    EXPECT_EQ(GlobalVariables::CPUPlayerScore, c.opponent);
    // Delayed entries come from the steps' delays, not from the branch, so they are left out of
    // the comparison.
    std::erase_if(journal, [](const std::string& entry) { return entry.ends_with(" later"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"Match", c.next})) << c.player << ":" << c.opponent;
  }
}

TEST_F(Tut_VSGameplayManagerTest, CountdownShowsGoAtFiveSecondsAndStartsPlayAThirdOfASecondLater) {
  LoadManager();
  const double start = engine::Time::time();
  manager->StartMatch(1.5f);
  std::vector<std::string> shown;
  double goAt = -1.0, sentAt = -1.0;
  // The condition doubles as the recorder: it notes a text when it differs from the last one, and
  // the first times at which "GO!" and the analytics event are seen.
  ASSERT_TRUE(RunUntil([&] {
    const std::string& text = screen->countdown->text();
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    if (goAt < 0.0 && text == "GO!") goAt = engine::Time::time() - start;
    if (sentAt < 0.0 && Sent("qv_tutorial_go")) sentAt = engine::Time::time() - start;
    return sentAt >= 0.0;
  }));
  // One frame at 60 per second, as a change is noticed no finer than that, plus room for rounding.
  const double frame = 1.0 / 60.0 + 1e-6;
  EXPECT_NEAR(goAt, 5.0, frame);
  EXPECT_NEAR(sentAt, 5.33, frame);
  EXPECT_TRUE(manager->Playing());
  EXPECT_EQ(shown, (std::vector<std::string>{"", "3", "2", "1", "GO!", ""}));
}

TEST_F(Tut_VSGameplayManagerTest, AMissingRowOrARowWithoutShotsGivesAnErrorAndTheDefaultShots) {
  struct Case {
    std::vector<CPUDifficulty> rows;
    const char* error;
  };
  CPUDifficulty noShots;
  noShots.difficultyValue = Tut_VSGameplayManager::kDifficulty;
  noShots.minBallsToThrow = noShots.maxBallsToThrow = 0;
  CPUDifficulty otherRow;
  otherRow.difficultyValue = 2;
  for (const Case& c : {Case{{otherRow}, "no opponent difficulty row 4"}, Case{{noShots}, "plans 0 shots"}}) {
    difficulties.difficulties = c.rows;
    LoadManager([this](Tut_VSGameplayManager* m) { m->cpuDifficultyDataScriptableObj = &difficulties; });
    Step(2);
    // The two fallbacks differ: a missing row 4 gives the shots of a default CPUDifficulty, a row
    // 4 with 0 shots gives kDefaultShotsToThrow.
    EXPECT_EQ(manager->shotsToThrow, c.rows[0].difficultyValue == 4 ? Tut_VSGameplayManager::kDefaultShotsToThrow
                                                                    : CPUDifficulty{}.minBallsToThrow);
    EXPECT_TRUE(log().Contains(c.error)) << c.error;
  }
}

}  // namespace
