// Whole matches on the match rig: both characters spawned, the start sequence of the match, then 60 s of
// play driven only by the engine loop, the characters' animation events and a player who presses with a ball
// in the hand and releases at the top of the power bar.

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "foundation/core/GlobalVariables.h"
#include "match/MatchLinks.h"
#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/DynamicAI.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "match/shooter/ShootingManager.h"
#include "match/shooter/ShootingManagerCPU.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Core.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "scenes/MatchCharacter.h"
#include "scenes/MatchStage.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/ServicesTest.h"

namespace {

using Side = scenes::CourtStageLayout::Side;

struct MatchCase {
  GlobalVariables::GameMode mode;
  int target;
  int opponentShots;
  unsigned seed;
};

class MatchPlayTest : public rackshot::testing::ServicesTest, public ::testing::WithParamInterface<MatchCase> {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    scenes::RegisterAll();
  }

  void TearDown() override {
    MatchLinks::tournamentMatch = nullptr;
    ServicesTest::TearDown();
  }

  // Builds the rig, spawns both characters and runs the match's start up to "GO!".
  void StartMatch(const MatchCase& match) {
    engine::Random::InitState(match.seed);
    GlobalVariables::activeGameMode = match.mode;
    // The opponent's target difference, as a tournament's bot list gives it.
    MatchLinks::tournamentMatch = [target = match.target] { return TournamentBots{{target}, 0, 0, "cup"}; };
    const std::string& name = match.mode == GlobalVariables::GameMode::REGULAR ? scenes::kVsPlayerSceneTemplate
                                                                                : scenes::kVsPlayerSceneAroundTheWorldTemplate;
    rig = engine::Instantiate(*engine::Template::Find(name));
    clock = engine::GameObject::Create("MatchClock")->AddComponent<TimerTickGameplay>();
    engine::GameObject::Create("SkillsController")->AddComponent<SkillsController>();
    playerHits = BallData::OnHit.Subscribe([this](int points, int, int) { playerPoints += points; });
    opponentHits = BallDataCPU::OnHit.Subscribe([this](int points, int, int) { opponentPoints += points; });
    Step();

    scenes::SpawnMatchCharacter(*rig->transform()->Find("PlayerHolder"), Side::Player);
    scenes::SpawnMatchCharacter(*rig->transform()->Find("CPUHolder"), Side::Opponent);
    player = engine::FindObjectOfType<PlayerController>();
    opponent = engine::FindObjectOfType<PlayerControllerCPU>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    Step();

    opponent->CalculateDelayBetweenShots(match.opponentShots);
    opponent->LeftHand = true;
    ShootingManager::Instance()->InitialSetup(GlobalVariables::moneyballsPosition);
    ShootingManagerCPU::Instance()->InitialSetup(1);
    const auto* skills = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO");
    player->ApplyPlayerBoost(*skills);
    opponent->ApplyPlayerBoost(*skills);
    player->InitSetPosition();
    opponent->InitSetPosition();
    player->GetBall();
    opponent->GetBall();
    RunFor(1.5);
    player->StartTimer();
    opponent->CPUPlayerShootAutomatically();
    player->CanPlay = true;
  }

  // Until the characters strike their time-up pose, a player who takes a moment before each press and lets go
  // around the top of the power bar, a little early or late.
  void PlayUntilTimeUp(unsigned seed) {
    std::mt19937 hand(seed);
    std::uniform_real_distribution<double> reaction(0.2, 0.9);
    std::uniform_real_distribution<double> timing(-0.1, 0.1);
    bool pressing = false;
    double pressAt = -1.0;
    double releaseAfter = 0.0;
    const bool finished = RunUntil(
        [&] {
          if (player->gameOver) return player->PlayerAnimator()->GetCurrentAnimatorStateInfo(0).IsName("TimeUp");
          const double now = engine::Time::time();
          if (!pressing && player->hasBall && !player->shooting) {
            if (pressAt < 0.0) pressAt = now + reaction(hand);
            if (now < pressAt) return false;
            engine::Input::PointerDown({50.f, 50.f});
            pressing = true;
            pressAt = -1.0;
            releaseAfter = player->timeForPerfectShot + timing(hand);
            presses += 1;
          } else if (pressing && player->shootEnabled && now - player->shootEnabledTime >= releaseAfter) {
            engine::Input::PointerUp();
            pressing = false;
          }
          return false;
        },
        70 * 60);
    ASSERT_TRUE(finished);
    RunFor(5.5);  // the last balls land
  }

  engine::GameObject* rig = nullptr;
  TimerTickGameplay* clock = nullptr;
  PlayerController* player = nullptr;
  PlayerControllerCPU* opponent = nullptr;
  int playerPoints = 0;
  int opponentPoints = 0;
  int presses = 0;
  engine::Subscription playerHits, opponentHits;
};

TEST_P(MatchPlayTest, BothShootersPlayAWholeMatchAndTheOpponentEndsNearItsTarget) {
  const MatchCase match = GetParam();
  StartMatch(match);
  PlayUntilTimeUp(match.seed);

  const DynamicAI* decision = engine::Assets::Get<DynamicAI>("DynamicAI");
  EXPECT_EQ(decision->targetValue, match.target);
  // Both shot all match long; the opponent's plan counts on fewer runs than its stage makes, so it gets
  // through most of its planned shots (around the world, where it runs after every shot, through about half).
  EXPECT_GE(presses, 12);
  EXPECT_GE(DynamicAI::ballCounter, match.opponentShots / 2);
  EXPECT_LE(DynamicAI::ballCounter, match.opponentShots + 1);
  EXPECT_GT(playerPoints, 0);
  // The decision keeps the difference at its target; the last shots of either side may move it a little.
  EXPECT_NEAR(opponentPoints - playerPoints, match.target, 3)
      << "player " << playerPoints << ", opponent " << opponentPoints << "; decided " << decision->playerScore << " / "
      << decision->cpuScore << ", shots " << decision->playerShotsTaken << " / " << decision->cpuShotsTaken
      << ", pattern " << decision->cpuStartingToScore << ", presses " << presses;
  EXPECT_TRUE(clock->activeSecondsWithMiliseconds <= 0.f);
  EXPECT_TRUE(opponent->gameOver);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

INSTANTIATE_TEST_SUITE_P(
    Matches, MatchPlayTest,
    ::testing::Values(MatchCase{GlobalVariables::GameMode::REGULAR, 0, 20, 7},
                      MatchCase{GlobalVariables::GameMode::REGULAR, 3, 24, 11},
                      MatchCase{GlobalVariables::GameMode::REGULAR, -2, 25, 23},
                      MatchCase{GlobalVariables::GameMode::AROUND_THE_WORLD, 1, 20, 5}));

}  // namespace
