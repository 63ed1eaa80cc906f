// The tutorial's scripted opponent: every decision it makes from the scores, the counters and the draws, and
// what it counts from the launchers' and the ball's events.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/ball/BallData.h"
#include "match/launch/BallLauncherCPU.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/Random.h"
#include "tests/support/EngineTest.h"
#include "tutorial/DynamicAITutorial.h"
#include "tutorial/match/Tut_BallLauncher.h"
#include "tutorial/match/Tut_PlayerController.h"

namespace {

class DynamicAITutorialTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ai_ = engine::Assets::Add("ScriptedOpponent", std::make_unique<DynamicAITutorial>());
    ai_->playerMissesInRowThreshold = 2;
    ai_->passiveBehaviourShotsThreshold = 3;
    ai_->SubscribeToEvents();
  }
  void TearDown() override {
    ai_->UnsubscribeToEvents();
    Tut_PlayerController::SoloTutorialPhase = false;
    engine::Random::ClearScript();
    EngineTest::TearDown();
  }

  // A new match whose first shot (always a hit) is already taken: the next decision follows the rules.
  void StartPastFirstShot(int target) {
    ai_->SetTargetValue(target);
    engine::Random::Script({100});
    ASSERT_EQ(ai_->DecideHitOrMiss(false), 1);
  }

  DynamicAITutorial* ai_ = nullptr;
};

TEST_F(DynamicAITutorialTest, EveryMatchAndReplayOpensWithAHit) {
  ai_->chanceForPerfectWhenHit = 30;
  for (int match = 0; match < 2; ++match) {
    ai_->SetTargetValue(-3);
    ai_->cpuScore = 5;  // far above the target: the steering alone would miss
    engine::Random::Script({30});
    EXPECT_EQ(ai_->DecideHitOrMiss(true), 100) << "match " << match;
    engine::Random::Script({100});
    EXPECT_EQ(ai_->DecideHitOrMiss(false), 0) << "match " << match;
  }
}

TEST_F(DynamicAITutorialTest, TheLeadIsSteeredToTheTarget) {
  struct Case {
    const char* name;
    int target, cpu, player;
    bool moneyball;
    std::vector<double> draws;  // the coin flip (when one is drawn), then the hit or miss kind
    ShotValue expected;
    std::size_t drawsLeft;  // 1: no coin flip was drawn
  };
  const Case cases[] = {
      {"level, above the target", -3, 2, 2, false, {100}, 0, 0},
      {"below the target", -3, 0, 4, false, {100}, 1, 0},
      {"at a target of 0", 0, 3, 3, false, {100, 100}, 0, 1},
      {"at a target of -1", -1, 2, 3, false, {100, 100}, 0, 1},
      {"at -2 with the money ball", -2, 1, 3, true, {100, 100}, 0, 1},
      {"at -2, a draw of 51", -2, 1, 3, false, {51, 100}, 1, 0},
      {"at -2, a draw of 50", -2, 1, 3, false, {50, 100}, 0, 0},
  };
  for (const Case& c : cases) {
    StartPastFirstShot(c.target);
    ai_->cpuScore = c.cpu;
    ai_->playerScore = c.player;
    ai_->playerShotsTaken = 5;  // an active player
    engine::Random::Script(c.draws);
    EXPECT_EQ(ai_->DecideHitOrMiss(c.moneyball), c.expected) << c.name;
    EXPECT_EQ(engine::Random::scriptedLeft(), c.drawsLeft) << c.name;
    engine::Random::ClearScript();
  }
  EXPECT_TRUE(log().Contains("AI -> 50-50 chance: 51, IZVUKAO JE HIT!"));
  EXPECT_TRUE(log().Contains("AI -> 50-50 chance: 50, izvukao je MISS"));
}

TEST_F(DynamicAITutorialTest, APlayerWhoNeverShootsMeetsTheAlternationFromTheThirdShot) {
  ai_->SetTargetValue(-3);
  std::vector<ShotValue> shots;
  for (int shot = 0; shot < 6; ++shot) {
    engine::Random::Script({100});
    const ShotValue value = ai_->DecideHitOrMiss(false);
    if (value > 0) BallLauncherCPU::OnPlayerShouldHit.Raise(false);
    shots.push_back(value);
  }
  // The first hit puts the opponent above the target: the second shot misses by the steering.
  EXPECT_EQ(shots, (std::vector<ShotValue>{1, 0, 1, 0, 1, 0}));
  EXPECT_TRUE(ai_->cpuStartingToScore);
  EXPECT_EQ(ai_->cpuScore, 3);
}

TEST_F(DynamicAITutorialTest, MissesInARowStartTheAlternationOnlyAtTheThreshold) {
  for (const int misses : {2, 3}) {
    StartPastFirstShot(-3);
    ai_->cpuScore = 4;  // far above the target: the steering alone misses
    for (int i = 0; i < misses; ++i) BallData::OnMiss.Raise(0, i);
    engine::Random::Script({100});
    EXPECT_EQ(ai_->DecideHitOrMiss(false), misses == 2 ? 1 : 0) << misses << " misses";
    EXPECT_EQ(ai_->cpuStartingToScore, misses == 2) << misses << " misses";
  }
  // A hit clears the run of misses; once on, the alternation stays on.
  StartPastFirstShot(-3);
  BallData::OnMiss.Raise(0, 0);
  Tut_BallLauncher::OnPlayerShouldHit.Raise(false);
  BallData::OnMiss.Raise(0, 1);
  BallData::OnMiss.Raise(0, 2);
  engine::Random::Script({100, 100, 100});
  EXPECT_EQ(ai_->DecideHitOrMiss(false), 1);
  BallData::OnMiss.Raise(0, 3);
  EXPECT_EQ(ai_->DecideHitOrMiss(false), 0);
  EXPECT_EQ(ai_->DecideHitOrMiss(false), 1);
}

TEST_F(DynamicAITutorialTest, HitAndMissKindsFollowTheDraw) {
  struct Case {
    int perfect, brick, air;
    bool hit;
    double draw;
    ShotValue expected;
  };
  const Case cases[] = {
      {30, 0, 0, true, 30, 100}, {30, 0, 0, true, 31, 1},
      {0, 10, 30, false, 10, -1}, {0, 10, 30, false, 25, -2}, {0, 10, 30, false, 31, 0},
      {0, 30, 10, false, 10, -2}, {0, 30, 10, false, 25, -1}, {0, 30, 10, false, 31, 0},
      {0, 20, 20, false, 1, -2},  {0, 20, 20, false, 20, -2}, {0, 20, 20, false, 21, 0},
  };
  for (const Case& c : cases) {
    ai_->chanceForPerfectWhenHit = c.perfect;
    ai_->chanceForBrickballWhenMiss = c.brick;
    ai_->chanceForAirballWhenMiss = c.air;
    engine::Random::Script({c.draw});
    EXPECT_EQ(c.hit ? ai_->MakeTheHit() : ai_->MakeTheMiss(), c.expected)
        << "brick " << c.brick << ", air " << c.air << ", draw " << c.draw;
  }
}

TEST_F(DynamicAITutorialTest, CountsMatchShotsAndLeavesDrillShotsAlone) {
  StartPastFirstShot(-3);
  const auto raiseAll = [] {
    Tut_BallLauncher::OnPlayerShouldHit.Raise(true);
    Tut_BallLauncher::OnPlayerShouldHit.Raise(false);
    BallLauncherCPU::OnPlayerShouldHit.Raise(true);
    BallLauncherCPU::OnPlayerShouldHit.Raise(false);
    BallData::OnMiss.Raise(0, 0);
  };

  Tut_PlayerController::SoloTutorialPhase = true;
  raiseAll();
  EXPECT_EQ(ai_->playerScore, 0);
  EXPECT_EQ(ai_->cpuScore, 0);
  EXPECT_EQ(ai_->playerShotsTaken, 0);
  EXPECT_EQ(ai_->playerMissesInRowCounter, 0);
  EXPECT_EQ(ai_->cpuShotsTaken, 1);
  EXPECT_TRUE(log().Contains("[TUTD] DA LI JE MOGUCE DA ME OVO ZEZA: True"));

  Tut_PlayerController::SoloTutorialPhase = false;
  raiseAll();
  EXPECT_EQ(ai_->playerScore, 3);
  EXPECT_EQ(ai_->cpuScore, 3);
  EXPECT_EQ(ai_->playerShotsTaken, 3);
  EXPECT_EQ(ai_->playerMissesInRowCounter, 1);

  // A new target starts everything over; after unsubscribing nothing is counted.
  ai_->SetTargetValue(-2);
  EXPECT_EQ(ai_->targetValue, -2);
  EXPECT_EQ(ai_->playerScore + ai_->cpuScore + ai_->playerShotsTaken + ai_->cpuShotsTaken, 0);
  EXPECT_EQ(ai_->playerMissesInRowCounter, 0);
  EXPECT_TRUE(ai_->firstHit);
  EXPECT_TRUE(ai_->alternativeShots_shouldHit);
  ai_->UnsubscribeToEvents();
  raiseAll();
  EXPECT_EQ(ai_->playerScore + ai_->cpuScore + ai_->playerShotsTaken, 0);
}

// The shipped opponent against a beginner who scores about half the time, shot for shot, with a money ball every
// fifth shot: the match stays close over every seed, and the player wins most of them (a run of misses long
// enough to start the alternation can still cost the match, which the tutorial then replays).
TEST_F(DynamicAITutorialTest, TheShippedOpponentKeepsTheFirstMatchCloseAndWinnable) {
  auto* shipped = engine::Assets::Get<DynamicAITutorial>(DynamicAITutorial::kAssetName);
  ASSERT_NE(shipped, nullptr);
  EXPECT_GT(shipped->playerMissesInRowThreshold, 0);
  EXPECT_GT(shipped->passiveBehaviourShotsThreshold, 0);
  ai_->UnsubscribeToEvents();
  shipped->SubscribeToEvents();
  constexpr int kTarget = -3;
  constexpr int kSeeds = 20;
  int wins = 0;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    engine::Random::InitState(seed);
    shipped->SetTargetValue(kTarget);
    for (int shot = 0; shot < 24; ++shot) {
      const bool moneyball = shot % 5 == 4;
      if (shipped->DecideHitOrMiss(moneyball) > 0) BallLauncherCPU::OnPlayerShouldHit.Raise(moneyball);
      if (engine::Random::value() < 0.5f) {
        Tut_BallLauncher::OnPlayerShouldHit.Raise(moneyball);
      } else {
        BallData::OnMiss.Raise(0, shot);
      }
    }
    const int lead = shipped->playerScore - shipped->cpuScore;
    EXPECT_GE(lead, -4) << "seed " << seed;
    EXPECT_LE(lead, 6) << "seed " << seed;
    EXPECT_GE(shipped->cpuScore, 5) << "seed " << seed;
    if (lead > 0) ++wins;
  }
  EXPECT_GE(wins, kSeeds * 3 / 4);
  shipped->UnsubscribeToEvents();
}

}  // namespace
