// The shot tally: each decided shot settles once, as scored when its own side's hit names its ball, as
// missed when its flight ends first or its ball is thrown again.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/ball/BallFlight.h"
#include "match/launch/BallLauncher.h"
#include "match/stats/ShotTally.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using Side = ShotTally::Side;
using Settled = std::tuple<Side, int, bool, bool>;  // side, shot, decided hit, scored

class ShotTallyTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tally = engine::GameObject::Create("Statistics")->AddComponent<ShotTally>();
    settledSubscription =
        tally->OnSettled.Subscribe([this](Side side, int shot, bool hit, bool scored) { settled.emplace_back(side, shot, hit, scored); });
  }

  // A ball of the player's rack `rack`, place `place`.
  BallFlight* Ball(int rack, int place) {
    auto* ball = engine::GameObject::Create("Ball")->AddComponent<BallData>();
    ball->positionIndex = rack;
    ball->ballIndex = place;
    return ball;
  }

  static void Expect(const ShotTally::Counts& counts, int hits, int hitsMissed, int misses, int missesScored) {
    EXPECT_EQ(counts.decidedHits, hits);
    EXPECT_EQ(counts.hitsMissed, hitsMissed);
    EXPECT_EQ(counts.decidedMisses, misses);
    EXPECT_EQ(counts.missesScored, missesScored);
  }

  ShotTally* tally = nullptr;
  std::vector<Settled> settled;
  engine::Subscription settledSubscription;
};

TEST_F(ShotTallyTest, AHitEventSettlesOnlyTheShotOfItsSideAndBall) {
  BallFlight* first = Ball(0, 1);
  BallFlight* second = Ball(0, 2);
  tally->Decided(Side::Player, true, first);
  tally->Decided(Side::Player, false, second);
  BallDataCPU::OnHit.Raise(1, 0, 1);  // the opponent's ball of the same rack and place
  BallData::OnHit.Raise(1, 3, 1);     // another rack
  EXPECT_TRUE(settled.empty());
  EXPECT_EQ(tally->pending(Side::Player), 2);

  BallData::OnHit.Raise(1, 0, 1);
  BallData::OnHit.Raise(2, 0, 2);  // the decided miss drops in
  BallData::OnHit.Raise(1, 0, 1);  // a settled shot does not count twice
  EXPECT_EQ(settled, (std::vector<Settled>{{Side::Player, 1, true, true}, {Side::Player, 2, false, true}}));
  Expect(tally->counts(Side::Player), 1, 0, 1, 1);
  Expect(tally->counts(Side::Opponent), 0, 0, 0, 0);
  EXPECT_EQ(tally->pending(Side::Player), 0);
}

TEST_F(ShotTallyTest, AShotWithoutAHitSettlesAsMissedWhenItsFlightEnds) {
  BallFlight* ball = Ball(1, 0);
  tally->Decided(Side::Opponent, true, ball);
  tally->Decided(Side::Opponent, false, nullptr);  // the launcher held no ball
  RunFor(BallFlight::kFlightEndSeconds - 0.1);
  EXPECT_EQ(tally->pending(Side::Opponent), 2);
  RunFor(0.2);
  EXPECT_EQ(tally->pending(Side::Opponent), 0);
  EXPECT_EQ(settled, (std::vector<Settled>{{Side::Opponent, 1, true, false}, {Side::Opponent, 2, false, false}}));
  Expect(tally->counts(Side::Opponent), 1, 1, 1, 0);
  BallDataCPU::OnHit.Raise(1, 1, 0);  // too late for a shot already settled
  Expect(tally->counts(Side::Opponent), 1, 1, 1, 0);
}

TEST_F(ShotTallyTest, ThrowingTheSameBallAgainEndsItsEarlierShot) {
  BallFlight* ball = Ball(2, 4);
  tally->Decided(Side::Player, true, ball);
  tally->Decided(Side::Player, true, ball);
  BallData::OnHit.Raise(2, 2, 4);
  EXPECT_EQ(settled, (std::vector<Settled>{{Side::Player, 1, true, false}, {Side::Player, 2, true, true}}));
  Expect(tally->counts(Side::Player), 2, 1, 0, 0);
}

TEST_F(ShotTallyTest, MoreShotsInTheAirThanItsTableHoldsEndTheOldest) {
  for (int place = 0; place < 9; ++place) tally->Decided(Side::Player, true, Ball(0, place));
  EXPECT_EQ(settled, (std::vector<Settled>{{Side::Player, 1, true, false}}));
  EXPECT_EQ(tally->pending(Side::Player), 8);
  BallData::OnHit.Raise(1, 0, 8);
  Expect(tally->counts(Side::Player), 9, 1, 0, 0);
}

TEST_F(ShotTallyTest, ItCountsTheLaunchersDecisionsWhileEnabledOnly) {
  BallLauncher::OnPlayerShouldMiss.Raise(false);
  BallLauncher::OnPlayerShouldHit.Raise(true);
  Expect(tally->counts(Side::Player), 1, 0, 1, 0);
  tally->setEnabled(false);
  BallLauncher::OnPlayerShouldHit.Raise(false);
  Expect(tally->counts(Side::Player), 1, 0, 1, 0);
}

}  // namespace
