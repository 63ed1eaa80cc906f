// Whole matches on the match rig (WholeMatch.h): both shooters play all match long and the opponent's decision
// brings the difference to its target.

#include <gmock/gmock.h>

#include "tests/scenes/WholeMatch.h"

namespace {

using rackshot::testing::MatchCase;

class MatchPlayTest : public rackshot::testing::WholeMatchTest, public ::testing::WithParamInterface<MatchCase> {};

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
