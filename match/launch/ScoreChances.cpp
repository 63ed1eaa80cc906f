/*
 * Holds a table of power-percent ranges per accuracy level, filled from JSON or converted from the
 * authoring XML, and looks outcomes up in it. Loading replaces the whole table, then runs the
 * checker over it and logs each problem, but leaves the reported rows in place. Lookups depend on
 * the order of both lists: a level is chosen by its position, not by its stored number, and the
 * first matching row wins. The XML import builds a list of its own and does not touch the loaded
 * table.
 */
#include "match/launch/ScoreChances.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "foundation/values/AssetFields.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"

namespace {

std::optional<float> Number(std::string_view text) {
  const auto value = engine::Culture::ParseNumber(text);
  return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

// "Air Ball", "Brick Ball" or "30%".
std::optional<ShotValue> ImportedValue(std::string_view text) {
  if (text == "Air Ball") return ShotValues::AirBall;
  if (text == "Brick Ball") return ShotValues::Brick;
  // At least one character must stand before the sign, so a lone "%" is refused here.
  if (text.size() < 2 || text.back() != '%') return std::nullopt;
  const auto percent = Number(text.substr(0, text.size() - 1));
  // Only whole percents pass, because an outcome is an integer: "30%" gives 30, while "12.5%"
  // truncates to 12, differs from 12.5 and is refused.
  if (!percent || *percent != static_cast<float>(static_cast<int>(*percent))) return std::nullopt;
  return static_cast<int>(*percent);
}

}  // namespace

std::vector<ScoreChances::SkillLevel> ScoreChances::ImportXml(std::string_view xml) {
  std::vector<SkillLevel> levels;
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) {
    engine::Debug::LogError("ScoreChances import: the text is not XML");
    return levels;
  }
  // In pugixml a missing child is a null node without children, so XML that lacks <xml> or <data>
  // gives an empty list and no error line.
  for (pugi::xml_node node : document.child("xml").child("data").children()) {
    // Text between the level elements can be a child node too; only elements are levels.
    if (node.type() != pugi::node_element) continue;
    const auto number = Number(node.attribute("SkillLevel").value());
    if (!number) {
      engine::Debug::LogError(std::string("ScoreChances import: a level without a \"SkillLevel\" number is left out"));
      continue;
    }
    SkillLevel level;
    level.level = static_cast<int>(*number);
    level.levelName = "Level " + std::to_string(level.level);
    for (pugi::xml_node row : node.children("percent")) {
      const std::string range = row.attribute("range").value();
      const std::string value = row.attribute("value").value();
      // This skip comes before the split, since "100" has no dash and would otherwise be reported
      // as unreadable.
      if (range == "100") continue;
      // The search starts at the second character, so a leading minus belongs to the lower limit:
      // "-5-10" splits at index 2 into -5 and 10.
      const std::size_t dash = range.find('-', 1);
      const auto lower = dash == std::string::npos ? std::nullopt : Number(std::string_view(range).substr(0, dash));
      const auto upper = dash == std::string::npos ? std::nullopt : Number(std::string_view(range).substr(dash + 1));
      const auto outcome = ImportedValue(value);
      // One bad part drops the row alone; the level keeps its other rows, and is returned even
      // when none are left.
      if (!lower || !upper || !outcome) {
        engine::Debug::LogError(level.levelName + ": the row range=\"" + range + "\" value=\"" + value +
                                "\" cannot be read; it is left out");
        continue;
      }
      level.percentsWithLimits.push_back({value, *outcome, *lower, *upper});
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

void ScoreChances::Load(const nlohmann::json& data) {
  // Cleared before the data is checked, so a failed load leaves an empty table rather than the
  // previous one.
  levels.clear();
  const auto list = data.is_object() ? data.find("levels") : data.end();
  if (!data.is_object() || list == data.end() || !list->is_array()) {
    engine::Debug::LogError("Asset '" + name() + "': \"levels\" is not a list of accuracy levels");
    return;
  }
  for (const nlohmann::json& entry : *list) {
    // An entry that is not an object still adds an empty level. That keeps the positions of the
    // later levels, which Find uses, and Problems then reports the level as having no rows.
    SkillLevel level;
    if (entry.is_object()) {
      const AssetFields levelFields(entry, name());
      levelFields.Read("levelName", level.levelName);
      levelFields.Read("level", level.level);
      const auto rows = entry.find("percentsWithLimits");
      if (rows != entry.end() && rows->is_array()) {
        for (const nlohmann::json& row : *rows) {
          if (!row.is_object()) continue;
          const AssetFields fields(row, name());
          PercentAndSkill limits;
          fields.Read("percentDesc", limits.percentDesc);
          fields.Read("percentValue", limits.percentValue);
          fields.Read("lowerLimit", limits.lowerLimit);
          fields.Read("upperLimit", limits.upperLimit);
          level.percentsWithLimits.push_back(std::move(limits));
        }
      }
    }
    levels.push_back(std::move(level));
  }
  for (const std::string& problem : Problems(levels)) engine::Debug::LogError("Asset '" + name() + "': " + problem);
}

std::optional<ShotValue> ScoreChances::Find(int levelIndex, float percent) const {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return std::nullopt;
  for (const PercentAndSkill& row : levels[static_cast<std::size_t>(levelIndex)].percentsWithLimits) {
    // With rows 0-20 and 20-40, a percent of 20 falls in the second row only. A percent in a gap
    // between rows, or equal to the last upper limit, matches nothing.
    if (row.lowerLimit <= percent && percent < row.upperLimit) return row.percentValue;
  }
  return std::nullopt;
}

std::vector<std::string> ScoreChances::Problems(const std::vector<SkillLevel>& levels) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const SkillLevel& level = levels[i];
    if (level.percentsWithLimits.empty()) problems.push_back("level " + std::to_string(i + 1) + " has no rows");
    for (std::size_t j = 0; j < level.percentsWithLimits.size(); ++j) {
      const PercentAndSkill& row = level.percentsWithLimits[j];
      // Positions are reported from 1, so the first row of the first level is "level 1 row 1".
      const std::string where = "level " + std::to_string(i + 1) + " row " + std::to_string(j + 1) + " (\"" +
                                row.percentDesc + "\")";
      if (!ShotValues::IsTableValue(row.percentValue)) {
        problems.push_back(where + ": value " + std::to_string(row.percentValue) +
                           " is neither an air ball, a brick, a perfect nor a band of 10..90 in steps of 10; it plays as a miss");
      }
      // Written as a negated "less than" so that equal limits, reversed limits and NaN are all
      // caught.
      if (!(row.lowerLimit < row.upperLimit)) {
        problems.push_back(where + ": its limits hold no power percent");
      }
    }
  }
  return problems;
}
