#pragma once
// One row of the opponent's difficulty table: how many shots the opponent takes, how many points it should
// score, and how its hits and misses split into kinds.

#include <vector>

struct PointsRange {
  int lowerScoreLimit = 0;
  int upperScoreLimit = 0;
};

struct CPUDifficulty {
  int difficultyValue = 0;
  int minBallsToThrow = 25;
  int maxBallsToThrow = 25;
  int percentForHitToBePerfectBall = 0;
  int percentForMissToBeBrickBall = 0;
  int percentForMissToBeAirBall = 0;
  // Only the first range is read.
  std::vector<PointsRange> pointsRangeByBall;
};
