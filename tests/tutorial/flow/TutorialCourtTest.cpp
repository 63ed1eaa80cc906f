// The tutorial court's scene as the game builds it, driven through its manager: the opponent's pacing from its
// difficulty row, the branch after the match, the result of a win, and a replay from a fresh start.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/values/IntVariable.h"
#include "match/ball/BallDataCPU.h"
#include "match/opponent/CPUDifficultyData.h"
#include "match/screen/VSUIManager.h"
#include "match/stats/VSStatisticsCPU.h"
#include "match/stats/VSStatisticsPlayer.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/settings/LocalSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/match/City1Tutorial.h"
#include "scenes/match/MatchLinksWiring.h"
#include "tests/support/ServicesTest.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPhase.h"
#include "tutorial/flow/Tut_VSGameplayManager.h"
#include "tutorial/match/Tut_PlayerControllerCPU.h"

namespace {

using engine::LocalSettings;

// Runs the manager inside the built court. LoadCourt comes first and fills the three scene
// pointers, which hold until the next load; Place follows where a match is played or branched.
class TutorialCourtTest : public rackshot::testing::ServicesTest {
 protected:
  // The court, built and its components awake; `beforeStart` runs before any of them starts.
  void LoadCourt(const std::function<void()>& beforeStart = {}) {
    scenes::WireMatchLinks();
    LoadScene("Court" + std::to_string(++loads_), [] {
      auto* analytics = engine::GameObject::Create("Analytics");
      analytics->AddComponent<Zorvatti::Analytics::AnalyticsManager>()->cloudAnalytics =
          analytics->AddComponent<QuorvaneGamesCloudAnalytics>();
      scenes::BuildCity1Tutorial();
    });
    // The first frame brings the scene up, so its objects can be found and changed; the second
    // one, after `beforeStart`, runs the starts.
    Step(1);
    manager = engine::FindObjectOfType<Tut_VSGameplayManager>();
    controller = TutorialController::Find();
    screen = engine::FindObjectOfType<VSUIManager>();
    ASSERT_TRUE(manager && controller && screen);
    if (beforeStart) beforeStart();
    Step(1);
  }

  // The two characters placed as the pick places them: character 0 plays.
  void Place() {
    engine::GameObject* player = engine::GameObject::Find("TutorialCharacters/Character0");
    engine::GameObject* opponent = engine::GameObject::Find("TutorialCharacters/Character1");
    ASSERT_TRUE(player && opponent);
    manager->SetupPlayersAfterPlayerSelection(*player->transform(), *opponent->transform());
    Step(2);
  }

  // Looks below the controller, not in the whole scene, and gives null when there is no such step.
  TutorialPhase* StepNamed(const std::string& name) {
    engine::Transform* child = controller->transform()->Find(name);
    return child ? child->GetComponent<TutorialPhase>() : nullptr;
  }

  int Wallet(const char* name) { return engine::Assets::Get<IntVariable>(name)->Value(); }

  Tut_VSGameplayManager* manager = nullptr;
  TutorialController* controller = nullptr;
  VSUIManager* screen = nullptr;
  CPUDifficultyData difficulties;

 private:
  int loads_ = 0;
};

TEST_F(TutorialCourtTest, TheOpponentPacesItsPlannedShotsOverTheMatchAndShootsLeftHanded) {
  struct Case {
    int shots;      // the row's planned shots
    int taken;      // the shots the opponent plans
    float delay;    // seconds between its shots
  };
  // The delays for 20 and 5 shots both equal 60 / shots - 1.822: 3 - 1.822 = 1.178 and 12 - 1.822
  // = 10.178. One shot does not follow this: it would be 58.178, and 57.715 is expected. A row
  // with 0 shots falls back to the default number of shots.
  for (const Case& c : {Case{20, 20, 1.178f}, Case{5, 5, 10.178f}, Case{1, 1, 57.715f},
                        Case{0, Tut_VSGameplayManager::kDefaultShotsToThrow, 0.578f}}) {
    CPUDifficulty row;
    row.difficultyValue = Tut_VSGameplayManager::kDifficulty;
    // Equal bounds take the chance out: the number of shots is fixed, and so are the 6 points of
    // the range below.
    row.minBallsToThrow = row.maxBallsToThrow = c.shots;
    row.pointsRangeByBall = {PointsRange{6, 6}};
    difficulties.difficulties = {row};
    LoadCourt([this] { manager->cpuDifficultyDataScriptableObj = &difficulties; });
    Place();
    ASSERT_TRUE(manager->playerControllerCPU) << c.shots;
    EXPECT_EQ(manager->playerControllerCPU->shotsToBeTaken, c.taken) << c.shots;
    EXPECT_NEAR(manager->playerControllerCPU->delayBetweenShots, c.delay, 1e-3) << c.shots;
    EXPECT_TRUE(manager->playerControllerCPU->LeftHand);
    EXPECT_EQ(manager->PointsForCPU(), 6);
  }
}

TEST_F(TutorialCourtTest, AWinShowsTheResultWithTheBalancesAndThePackALossOrADrawReplays) {
  struct Case {
    int player, opponent;
    const char* next;
  };
  // The store outlives the cases: the win comes last.
  for (const Case& c : {Case{3, 3, "Replay"}, Case{2, 5, "Replay"}, Case{5, 3, "Result"}}) {
    const std::string label = std::to_string(c.player) + ":" + std::to_string(c.opponent);
    LoadCourt();
    Place();
    // The store outlives the cases, so the test measures the change and not the balance itself.
    const int coins = Wallet("Coins");
    const int gems = Wallet("Diamonds");
    // Jumps straight to the match step, past the drill; the branch goes on from the current step.
    controller->currentPhase = StepNamed("Match");
    screen->SetTotalScores(c.player, c.opponent);
    manager->TutorialPhaseBranch();
    Step(2);
    ASSERT_TRUE(controller->currentPhase) << label;
    EXPECT_EQ(controller->currentPhase->gameObject()->name(), c.next) << label;
    const bool won = std::string(c.next) == "Result";
    // A win stores 2, the checkpoint for a finished match; after a loss or a draw the key is still
    // unset and reads as the default 0. Had the win run earlier, its 2 would show up here for the
    // others.
    EXPECT_EQ(LocalSettings::GetInt(TutorialController::kCheckpointKey, 0), won ? 2 : 0) << label;
    EXPECT_EQ(LocalSettings::GetString("HasLootBoxToAdd", ""), won ? "lootbox_tutorial#Court 1" : "") << label;
    EXPECT_EQ(Wallet("Coins") - coins, won ? 500 : 0) << label;
    EXPECT_EQ(Wallet("Diamonds") - gems, won ? 200 : 0) << label;
    EXPECT_EQ(manager->ResultShown(), won) << label;
  }
}

TEST_F(TutorialCourtTest, AReplayStartsFromZeroWithTheOpponentScoringItsFirstShotAgain) {
  LoadCourt();
  Place();
  // The first ball of the opponent after each start: hit or miss.
  std::vector<std::string> firstBalls;
  // Lets the first ball after a start through and shuts out the rest; the next start sets it
  // again.
  bool waiting = false;
  auto hit = BallDataCPU::OnHit.Subscribe([&](int, int, int) {
    if (waiting) firstBalls.push_back("hit");
    waiting = false;
  });
  auto miss = BallDataCPU::OnMiss.Subscribe([&](int, int) {
    if (waiting) firstBalls.push_back("miss");
    waiting = false;
  });
  for (int start = 0; start < 2; ++start) {
    if (start > 0) {
      manager->ResetGameplayMatch();
      // The first round ended with the opponent's total above 0, so a zero here comes from the
      // reset.
      EXPECT_EQ(screen->totalScore, 0);
      EXPECT_EQ(screen->totalScoreCPU, 0);
      EXPECT_EQ(GlobalVariables::userPlayerScore, 0);
      EXPECT_EQ(GlobalVariables::CPUPlayerScore, 0);
      EXPECT_EQ(manager->vSStatisticsCPU->GetScore(), 0);
      EXPECT_EQ(manager->vSStatisticsPlayer->GetScore(), 0);
    }
    manager->SetupGameplayTimer();
    // Set before the start, so that the first ball cannot be missed.
    waiting = true;
    manager->StartTutorialWithOpponent();
    // 1800 frames, 30 seconds at 60 a second, for the countdown and the first ball.
    ASSERT_TRUE(RunUntil([&] { return !waiting; }, 60 * 30)) << "start " << start;
    RunFor(8.0);  // more of the match: the opponent's total grows
    EXPECT_GT(screen->totalScoreCPU, 0) << "start " << start;
  }
  // The first ball goes in after a replay just as after the first start, so the reset has to cover
  // this rule as well as the scores.
  EXPECT_EQ(firstBalls, (std::vector<std::string>{"hit", "hit"}));
}

}  // namespace

TEST_F(TutorialCourtTest, TheDevelopmentButtonsEndTheMatchWonOnlyWhileThePlayerMayPlay) {
  // Under the match screen, which shows only from the match's start.
  auto button = [](const char* name) -> engine::GameObject* {
    // Searches from the canvas down, because GameObject::Find passes over inactive objects and
    // Transform::Find does not.
    engine::Transform* found = engine::GameObject::Find("Canvas")->transform()->Find(std::string("Menus/GameplayMenu/") + name);
    return found ? found->gameObject() : nullptr;
  };
  LoadCourt();
  EXPECT_EQ(button("ButtonInstantWin"), nullptr);  // not a development run
  EXPECT_EQ(button("ButtonInstantLose"), nullptr);

  // Has to be set before the load: whether the buttons exist is settled when the scene is built.
  engine::Settings::Set("development.enabled", true);
  LoadCourt();
  Place();
  engine::GameObject* win = button("ButtonInstantWin");
  ASSERT_TRUE(win && button("ButtonInstantLose"));
  // Invokes the handler directly, past the hit test, so what stops the early tap is the handler's
  // own check and not the hidden screen.
  auto tap = [&] { win->GetComponent<engine::ui::Button>()->onClick.Invoke(); };
  tap();  // before "GO!": nothing
  EXPECT_EQ(screen->totalScore, 0);

  // Skips the drill: the match step has to be current for the win to lead on to its next step,
  // Result.
  controller->currentPhase = StepNamed("Match");
  manager->SetupGameplayTimer();
  manager->StartTutorialWithOpponent();
  ASSERT_TRUE(RunUntil([&] { return manager->Playing(); }, 60 * 10));
  tap();
  // A fixed 20:0, which the branch then treats like a match won by play.
  EXPECT_EQ(screen->totalScore, 20);
  EXPECT_EQ(screen->totalScoreCPU, 0);
  EXPECT_FALSE(win->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return manager->ResultShown(); }, 60 * 10));
  EXPECT_EQ(controller->currentPhase->gameObject()->name(), "Result");
}
