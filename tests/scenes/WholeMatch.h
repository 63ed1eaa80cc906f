#pragma once
// A whole match on the match rig: both characters spawned, the start sequence of the match, then 60 s of
// play driven only by the engine loop, the characters' animation events and a player who presses with a ball
// in the hand and releases around the top of the power bar.

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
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
#include "platform/engine/objects/Assets.h"
#include "platform/engine/Core.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "scenes/match/MatchCharacter.h"
#include "scenes/match/MatchStage.h"
#include "scenes/SceneCatalog.h"
#include "tests/scenes/PlayerHand.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

using Side = scenes::CourtStageLayout::Side;

struct MatchCase {
  GlobalVariables::GameMode mode;
  int target;
  int opponentShots;
  unsigned seed;
};

class WholeMatchTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    scenes::RegisterAll();
  }

  void TearDown() override {
    MatchLinks::Reset();
    ServicesTest::TearDown();
  }

  // Builds the rig, spawns both characters and runs the match's start up to "GO!".
  void StartMatch(const MatchCase& match) {
    engine::Random::InitState(match.seed);
    GlobalVariables::activeGameMode = match.mode;
    // The opponent's target difference, as a tournament's bot list gives it.
    MatchLinks::courts.tournamentMatch = [target = match.target] { return TournamentBots{{target}, 0, 0, "cup"}; };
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
    PlayerHand hand(seed, {50.f, 50.f});
    const bool finished = RunUntil(
        [&] {
          if (player->gameOver) return player->PlayerAnimator()->GetCurrentAnimatorStateInfo(0).IsName("TimeUp");
          hand.Play(*player);
          return false;
        },
        70 * 60);
    presses += hand.presses();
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

}  // namespace rackshot::testing
