// The opponent's shot decisions: the target rule, the hit and miss kinds by roll, the switch to the fixed
// pattern for a passive player, and the counting from the launchers' and the ball's events.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "match/MatchLinks.h"
#include "match/ball/BallData.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/DynamicAI.h"
#include "match/opponent/DynamicAIBase.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/Random.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAreArray;

class DynamicAITest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ai_ = engine::Assets::Add("DynamicAI", std::make_unique<DynamicAI>());
    ai_->passiveBehaviourShotsThreshold = 4;
  }
  void TearDown() override {
    engine::Random::ClearScript();
    MatchLinks::Reset();
    EngineTest::TearDown();
  }

  // Hits come out as 1 and misses as 0 whatever the kind roll.
  void PlainKinds() {
    ai_->chanceForPerfectWhenHit = 0;
    ai_->chanceForAirballWhenMiss = 0;
    ai_->chanceForBrickballWhenMiss = 0;
  }

  DynamicAI* ai_ = nullptr;
};

TEST_F(DynamicAITest, TheScoreDifferenceIsSteeredToTheTarget) {
  struct Case {
    int target, cpu, player;
    bool moneyball;
    int coin;  // the roll a coin flip would take
    bool hit;
    bool flipped;  // a coin flip was drawn
  };
  const Case cases[] = {
      {0, 0, 0, false, 99, false, false},   // level at 0: no coin flip
      {-1, 0, 1, false, 99, false, false},  // level at -1: no coin flip
      {2, 2, 0, true, 99, false, false},    // level with a money ball: miss
      {2, 2, 0, false, 51, true, true},
      {2, 2, 0, false, 50, false, true},
      {-2, 0, 2, false, 51, true, true},    // other negative differences get the flip too
      {1, 0, 0, false, 1, true, false},     // behind the target
      {1, 0, 0, true, 1, true, false},
      {0, 3, 1, false, 99, false, false},   // ahead of the target
      {-3, 0, 1, true, 99, false, false},
  };
  PlainKinds();
  for (const Case& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target) + ", cpu " + std::to_string(c.cpu) + ", player " +
                 std::to_string(c.player) + (c.moneyball ? ", money ball" : "") + ", roll " + std::to_string(c.coin));
    ai_->SetTargetValue(c.target);
    ai_->cpuScore = c.cpu;
    ai_->playerScore = c.player;
    engine::Random::Script({static_cast<double>(c.coin), 99.0});
    const ShotValue value = ai_->DecideHitOrMiss(c.moneyball);
    EXPECT_EQ(value, c.hit ? 1 : 0);
    EXPECT_EQ(engine::Random::scriptedLeft(), c.flipped ? 0u : 1u);
    EXPECT_EQ(ai_->cpuShotsTaken, 1);
    EXPECT_FALSE(ai_->cpuStartingToScore);
    engine::Random::ClearScript();
  }
}

TEST_F(DynamicAITest, HitAndMissKindsFollowTheRoll) {
  struct Case {
    int perfect, brick, air;
    std::vector<std::pair<int, ShotValue>> hits, misses;  // (roll, value)
  };
  const Case cases[] = {
      {25, 20, 20, {{1, 100}, {25, 100}, {26, 1}, {100, 1}}, {{1, -2}, {20, -2}, {21, 0}, {100, 0}}},
      {0, 10, 30, {{1, 1}}, {{1, -1}, {10, -1}, {11, -2}, {30, -2}, {31, 0}}},
      {100, 30, 10, {{100, 100}}, {{1, -2}, {10, -2}, {11, -1}, {30, -1}, {31, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("perfect " + std::to_string(c.perfect) + ", brick " + std::to_string(c.brick) + ", air " +
                 std::to_string(c.air));
    ai_->chanceForPerfectWhenHit = c.perfect;
    ai_->chanceForBrickballWhenMiss = c.brick;
    ai_->chanceForAirballWhenMiss = c.air;
    for (const auto& [roll, value] : c.hits) {
      engine::Random::Script({static_cast<double>(roll)});
      EXPECT_EQ(ai_->MakeTheHit(), value) << "hit roll " << roll;
    }
    for (const auto& [roll, value] : c.misses) {
      engine::Random::Script({static_cast<double>(roll)});
      EXPECT_EQ(ai_->MakeTheMiss(), value) << "miss roll " << roll;
    }
  }
}

TEST_F(DynamicAITest, RollsRunFromOneToAHundredBothIncluded) {
  engine::Random::InitState(7);
  int perfectsAtZero = 0;
  int cleanAtNinetyNine = 0;
  for (int i = 0; i < 3000; ++i) {
    ai_->chanceForPerfectWhenHit = 0;
    if (ai_->MakeTheHit() == 100) ++perfectsAtZero;  // a roll of 0 would be a perfect
    ai_->chanceForPerfectWhenHit = 99;
    if (ai_->MakeTheHit() == 1) ++cleanAtNinetyNine;  // only a roll of 100 is clean
  }
  EXPECT_EQ(perfectsAtZero, 0);
  EXPECT_GT(cleanAtNinetyNine, 0);
}

TEST_F(DynamicAITest, APassivePlayerMeetsOneRowOfThePatternForTheRestOfTheMatch) {
  PlainKinds();
  ai_->passiveBehaviourShotsThreshold = 3;
  ai_->SubscribeToEvents();
  ai_->SetTargetValue(0);
  // Two adaptive decisions (level at 0: misses), then the switch draws row 2.
  engine::Random::Script({50.0, 50.0, 2.0});
  EXPECT_EQ(ai_->DecideHitOrMiss(false), 0);
  EXPECT_EQ(ai_->DecideHitOrMiss(false), 0);
  EXPECT_FALSE(ai_->cpuStartingToScore);

  std::vector<int> decided;
  for (int shot = 0; shot < 20; ++shot) {
    decided.push_back(ai_->DecideHitOrMiss(false));
    // The player starts shooting again (and scoring): the pattern stays.
    if (shot == 5) {
      for (int i = 0; i < 10; ++i) BallLauncher::OnPlayerShouldHit.Raise(false);
    }
  }
  EXPECT_TRUE(ai_->cpuStartingToScore);
  EXPECT_EQ(ai_->randomArray, 2);
  std::vector<int> expected(std::begin(DynamicAI::cpuNewBehaviourArray[2]), std::end(DynamicAI::cpuNewBehaviourArray[2]));
  expected.insert(expected.end(), expected.begin(), expected.begin() + 5);  // wraps after 15
  EXPECT_THAT(decided, ElementsAreArray(expected));
  EXPECT_EQ(ai_->indexInShotsArray, 5);

  // The next match starts adaptive again.
  DynamicAI::ballCounter = 9;
  ai_->SetTargetValue(1);
  EXPECT_FALSE(ai_->cpuStartingToScore);
  EXPECT_EQ(ai_->indexInShotsArray, 0);
  EXPECT_EQ(ai_->cpuShotsTaken + ai_->playerShotsTaken + ai_->cpuScore + ai_->playerScore + DynamicAI::ballCounter, 0);
  EXPECT_EQ(ai_->targetValue, 1);
  EXPECT_TRUE(log().Contains("AI -> TARGET VALUEEEE: 1"));
}

TEST_F(DynamicAITest, CountsFollowTheDecidedHitsAndTheReportedMisses) {
  ai_->SetTargetValue(0);
  ai_->SubscribeToEvents();
  ai_->SubscribeToEvents();  // a second subscription replaces the first

  BallLauncher::OnPlayerShouldHit.Raise(true);
  BallLauncher::OnPlayerShouldHit.Raise(false);
  BallLauncher::OnPlayerShouldMiss.Raise(false);  // a decided miss counts once its ball reports it
  BallData::OnMiss.Raise(1, 2);
  BallLauncherCPU::OnPlayerShouldHit.Raise(true);
  BallLauncherCPU::OnPlayerShouldHit.Raise(false);
  BallLauncherCPU::OnPlayerShouldMiss.Raise(false);
  EXPECT_EQ(ai_->playerScore, 3);
  EXPECT_EQ(ai_->playerShotsTaken, 3);
  EXPECT_EQ(ai_->cpuScore, 3);
  EXPECT_EQ(ai_->cpuShotsTaken, 0);  // the opponent's shots count at its decisions
  EXPECT_TRUE(log().Contains("[TUTD] DA LI JE MOGUCE DA ME OVO ZEZA: False"));

  MatchLinks::tutorial.soloTutorialPhase = [] { return true; };
  BallData::OnMiss.Raise(1, 3);
  EXPECT_TRUE(log().Contains("[TUTD] DA LI JE MOGUCE DA ME OVO ZEZA: True"));
  EXPECT_EQ(ai_->playerShotsTaken, 4);

  ai_->UnsubscribeToEvents();
  BallLauncher::OnPlayerShouldHit.Raise(true);
  BallLauncherCPU::OnPlayerShouldHit.Raise(true);
  BallData::OnMiss.Raise(1, 4);
  EXPECT_EQ(ai_->playerScore, 3);
  EXPECT_EQ(ai_->cpuScore, 3);
  EXPECT_EQ(ai_->playerShotsTaken, 4);
}

// The scripted opponents build on the base: it hears both sides' hits, never the misses.
class CountingOpponent : public DynamicAIBase {
 public:
  ShotValue DecideHitOrMiss(bool) override { return 1; }
  int playerHits = 0;
  int cpuHits = 0;

 protected:
  void OnPlayerHit(bool isMoneyball) override { playerHits += isMoneyball ? 2 : 1; }
  void OnCPUPlayerHit(bool) override { ++cpuHits; }
};

TEST_F(DynamicAITest, TheBaseHandsBothSidesHitsToItsSubclass) {
  auto* opponent = engine::Assets::Add("CountingOpponent", std::make_unique<CountingOpponent>());
  opponent->playerScore = 4;
  opponent->SetTargetValue(-2);
  EXPECT_EQ(opponent->playerScore, 0);
  EXPECT_EQ(opponent->targetValue, -2);
  EXPECT_TRUE(log().Contains("[TUTD] ulazim u set target value base, targetValue: -2"));

  opponent->SubscribeToEvents();
  opponent->SubscribeToEvents();
  EXPECT_EQ(log().Count("[TUTD] ulazim u subscribe to events base"), 2u);
  BallLauncher::OnPlayerShouldHit.Raise(true);
  BallLauncherCPU::OnPlayerShouldHit.Raise(false);
  EXPECT_FALSE(BallData::OnMiss.HasListeners());
  EXPECT_EQ(opponent->playerHits, 2);
  EXPECT_EQ(opponent->cpuHits, 1);

  opponent->UnsubscribeToEvents();
  BallLauncher::OnPlayerShouldHit.Raise(true);
  EXPECT_EQ(opponent->playerHits, 2);
}

}  // namespace
