#pragma once
// The opponent's difficulty table.
//
// Authored data (content/assets/CPUDifficultyData.json):
//   {"difficulties": [{"difficultyValue": 4, "minBallsToThrow": 20, "maxBallsToThrow": 25,
//                      "percentForHitToBePerfectBall": 30, "percentForMissToBeBrickBall": 40,
//                      "percentForMissToBeAirBall": 20,
//                      "pointsRangeByBall": [{"lowerScoreLimit": 12, "upperScoreLimit": 22}]}, ...]}

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "match/opponent/CPUDifficulty.h"
#include "platform/engine/objects/DataAsset.h"

class CPUDifficultyData : public engine::DataAsset {
 public:
  std::vector<CPUDifficulty> difficulties;
  std::vector<CPUDifficulty> diffs;  // not read

  void Load(const nlohmann::json& data) override;

  // The first row with that value; none, with an error line, when the table has no such row.
  const CPUDifficulty* GetDifficultyByValue(int difficultyValue) const;
};
