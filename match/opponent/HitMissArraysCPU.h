#pragma once
// The opponent's 25-shot plan: which of its shots score and how many points each gives, for a given number of
// shots and points. Built once at match start; the shots themselves are decided by DynamicAI.
//
// The 25 shots are 5 racks of 5. Money balls (2 points) are the whole first rack and the last ball of every
// later rack (9 slots); the other 16 are regular (1 point). A plan for fewer shots drops the last shots. Each
// slot of allShotsArray holds the points its shot scores: 0, 1 or 2 (0 for shots not thrown).

#include <array>

class HitMissArraysCPU {
 public:
  static constexpr int kShots = 25;
  static constexpr int kRackSize = 5;

  int totalPointsToScore = 0;
  int shotsToThrow = kShots;
  std::array<int, kShots> allShotsArray{};
  int currentShotIndex = 0;
  int perfectBallPercent = 0;
  int brickBallPercent = 0;
  int airBallPercent = 0;

  HitMissArraysCPU() = default;
  HitMissArraysCPU(int totalPoints, int totalShots, int perfectBallChance, int brickBallChance, int airBallChance);

  // Fills allShotsArray so that its points add up to totalPointsToScore; false, with an error line, when the
  // thrown shots cannot give exactly that many points (the slots are then left empty).
  bool SetupCPUPlayerPoints();

  // Shot number 1..25: the first rack and every rack's last ball are money balls.
  static bool IsMoneyballShot(int shotNumber) { return shotNumber % kRackSize == 0 || shotNumber < kRackSize; }
};
