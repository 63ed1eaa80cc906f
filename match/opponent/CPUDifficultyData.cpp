/*
 * Reads the rows of the difficulty table from the asset's JSON and finds one by its value. Load
 * replaces both lists completely, so a pointer obtained earlier from GetDifficultyByValue must not
 * be used after another Load.
 */
#include "match/opponent/CPUDifficultyData.h"

#include <string>

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"
#include "platform/engine/runtime/Debug.h"

namespace {

std::vector<CPUDifficulty> ReadRows(const nlohmann::json& data, const char* field, const std::string& assetName) {
  std::vector<CPUDifficulty> rows;
  const auto list = data.is_object() ? data.find(field) : data.end();
  // A field that is absent or null counts as an empty table and logs nothing; only a value of the
  // wrong kind is reported.
  if (!data.is_object() || list == data.end() || list->is_null()) return rows;
  if (!list->is_array()) {
    engine::Debug::LogError("Asset '" + assetName + "': \"" + field + "\" is not a list of difficulty rows");
    return rows;
  }
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) {
      engine::Debug::LogError("Asset '" + assetName + "': a difficulty row is not an object; it is left out");
      continue;
    }
    const AssetFields fields(entry, assetName);
    // A fresh row for each entry, so a field that is not read keeps the struct's default, such as
    // 25 for both ball limits, and not the previous row's value.
    CPUDifficulty row;
    fields.Read("difficultyValue", row.difficultyValue);
    fields.Read("minBallsToThrow", row.minBallsToThrow);
    fields.Read("maxBallsToThrow", row.maxBallsToThrow);
    fields.Read("percentForHitToBePerfectBall", row.percentForHitToBePerfectBall);
    fields.Read("percentForMissToBeBrickBall", row.percentForMissToBeBrickBall);
    fields.Read("percentForMissToBeAirBall", row.percentForMissToBeAirBall);
    const auto ranges = entry.find("pointsRangeByBall");
    // Without a list of ranges the row is still kept, with pointsRangeByBall empty; a reader of
    // the first range has to check for that.
    if (ranges != entry.end() && ranges->is_array()) {
      for (const nlohmann::json& range : *ranges) {
        const AssetFields limits(range, assetName);
        PointsRange points;
        limits.Read("lowerScoreLimit", points.lowerScoreLimit);
        limits.Read("upperScoreLimit", points.upperScoreLimit);
        row.pointsRangeByBall.push_back(points);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

void CPUDifficultyData::Load(const nlohmann::json& data) {
  difficulties = ReadRows(data, "difficulties", name());
  diffs = ReadRows(data, "diffs", name());
}

const CPUDifficulty* CPUDifficultyData::GetDifficultyByValue(int difficultyValue) const {
  // Values are matched exactly, with no nearest row, and when two rows share a value the earlier
  // one wins. The caller must handle the null result.
  for (const CPUDifficulty& row : difficulties)
    if (row.difficultyValue == difficultyValue) return &row;
  engine::Debug::LogError("ERROR - GetDifficultyByValue, CPUDifficulty is NULL for value: " + std::to_string(difficultyValue));
  return nullptr;
}
