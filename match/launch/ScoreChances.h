#pragma once
// The accuracy table: for each accuracy level, which outcome a release gives by its power percent.
//
// Authored data (content/assets/ScoreChances.json):
//   {"levels": [{"levelName": "Level 1", "level": 1, "percentsWithLimits": [
//       {"percentDesc": "Air Ball", "percentValue": -2, "lowerLimit": 0, "upperLimit": 20}, ...]}, ...]}
// Levels are in ascending order; each row covers [lowerLimit, upperLimit) of the power percent (0..100) and
// gives -2 (air ball), -1 (brick), a band chance 10..90 in steps of 10 or 100 (perfect: the top of the bar
// holds a small band of them, so a well-timed release is perfect at every level). Rows are read as they stand; a row
// whose value has no outcome or whose limits are empty or reversed is reported with an error line when the
// table loads (the launcher treats such a value as a plain miss).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "match/launch/ShotValue.h"
#include "platform/engine/objects/DataAsset.h"

class ScoreChances : public engine::DataAsset {
 public:
  struct PercentAndSkill {
    std::string percentDesc;
    ShotValue percentValue = ShotValues::Miss;
    float lowerLimit = 0.f;  // inclusive
    float upperLimit = 0.f;  // exclusive
  };

  struct SkillLevel {
    std::string levelName;
    int level = 0;
    std::vector<PercentAndSkill> percentsWithLimits;
  };

  std::vector<SkillLevel> levels;

  void Load(const nlohmann::json& data) override;

  // The value of the first row of the level (0-based) whose limits hold the percent; none when no row does.
  std::optional<ShotValue> Find(int levelIndex, float percent) const;
  int LastLevelIndex() const { return static_cast<int>(levels.size()) - 1; }

  // Error lines for every row that cannot be played as written.
  static std::vector<std::string> Problems(const std::vector<SkillLevel>& levels);

  // The authoring form of the table, as the designers write it:
  //   <xml><data><Level SkillLevel="1"><percent range="0-20" value="Air Ball"/> ...
  //                                    <percent range="100" value="100%"/></Level> ...</data></xml>
  // A level node (any element name) per level with its number; per row a "range" of two numbers joined by '-'
  // and a "value" of "Air Ball", "Brick Ball" or a percent with its sign. The row for the very top ("100")
  // is left out: a release there is perfect without the table. A node that cannot be read is left out with an
  // error line.
  static std::vector<SkillLevel> ImportXml(std::string_view xml);
};
