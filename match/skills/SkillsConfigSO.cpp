/*
 * Fills five skill tables from JSON and answers lookups by level from them. Load sends each list
 * through ReadRows, where ReadCommon checks the range and the shared fields before a small lambda
 * reads the fields of that table. A lookup then asks FindRow for the matching row and copies its
 * values, or logs through NoConfig and uses the defaults. The absolute speeds skip the level
 * search and read the ends of the speed list.
 */
#include "match/skills/SkillsConfigSO.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "foundation/values/AssetFields.h"
#include "foundation/values/FloatVariable.h"
#include "platform/engine/runtime/Debug.h"

namespace {

// Stops at the first match: with ranges 0 to 9 and 9 to 20, level 9 gets the first row. The
// pointer leads into the vector itself, so it must not be kept across a Load, which replaces the
// rows.
template <class Row>
const Row* FindRow(const std::vector<Row>& rows, int level) {
  for (const Row& row : rows)
    if (row.skillRanges.Contains(level)) return &row;
  return nullptr;
}

// Only writes the error line; the calling lookup supplies the defaults itself.
void NoConfig(const char* kind, int level) {
  engine::Debug::LogError(std::string("[SKILLS CONFIG] Error - No config for ") + kind +
                          " level: " + std::to_string(level));
}

// Reads the fields every row kind shares; false (with an error line) when the row is to be left out.
bool ReadCommon(const nlohmann::json& entry, const std::string& where, const AssetFields& fields,
                SkillsConfigSO::IndividualSkillConfig& row) {
  if (!entry.is_object()) {
    engine::Debug::LogError(where + " is not an object; it is left out");
    return false;
  }
  const auto ranges = entry.find("skillRanges");
  // Gives an empty result for a missing range object, a missing end, a fraction or a number
  // outside int, so that one check below covers all these cases.
  const auto bound = [&](const char* field) -> std::optional<int> {
    if (ranges == entry.end() || !ranges->is_object()) return std::nullopt;
    const auto it = ranges->find(field);
    if (it == ranges->end() || !it->is_number_integer()) return std::nullopt;
    // Compared before narrowing, so an end of 3000000000 is refused and does not wrap to a
    // negative int.
    if (it->is_number_unsigned())
      return it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                 ? std::optional<int>(static_cast<int>(it->get<std::uint64_t>()))
                 : std::nullopt;
    const auto number = it->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  };
  const std::optional<int> min = bound("skillMinValue");
  const std::optional<int> max = bound("skillMaxValue");
  // The ends are compared only once both are known. Equal ends pass: 5 and 5 make a row for the
  // single level 5.
  if (!min || !max || *min > *max) {
    engine::Debug::LogError(where + " has no usable \"skillRanges\" (whole numbers, min <= max); it is left out");
    return false;
  }
  row.skillRanges = {*min, *max};
  // A missing or null label is accepted silently, and one of another type is reported, but neither
  // costs the row its place, unlike a bad range.
  if (const auto tier = entry.find("tier"); tier != entry.end() && !tier->is_null()) {
    if (tier->is_string())
      row.tier = tier->get<std::string>();
    else
      engine::Debug::LogError(where + ": field 'tier' is not a text; the default is kept");
  }
  fields.Read("tierValue", row.tierValue);
  return true;
}

template <class Row, class ReadOwn>
std::vector<Row> ReadRows(const nlohmann::json& data, const std::string& assetName, const char* list,
                          const ReadOwn& readOwn) {
  std::vector<Row> rows;
  // Data that is not an object gives an empty list without an error line, as does a missing or
  // null list; only a list of the wrong type is reported here.
  if (!data.is_object()) return rows;
  const auto it = data.find(list);
  if (it == data.end() || it->is_null()) return rows;
  if (!it->is_array()) {
    engine::Debug::LogError("Asset '" + assetName + "': \"" + list + "\" is not a list of rows");
    return rows;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& entry = (*it)[i];
    const std::string where = "Asset '" + assetName + "': " + list + " row " + std::to_string(i);
    const AssetFields fields(entry, assetName);
    // A new row for each entry starts from the defaults of its type, so no value carries over from
    // the entry before.
    Row row;
    // A rejected entry leaves no gap: if row 1 is left out, entry 2 is stored at index 1. The row
    // number in an error line therefore counts entries of the data, not places in the finished
    // list.
    if (!ReadCommon(entry, where, fields, row)) continue;
    readOwn(fields, row);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

int SkillsConfigSO::LevelOf(float total) { return FloatVariable::ToInt(total); }

// Both outputs are written on either path, so the caller need not preset them. With rows covering
// only 0 to 9, level 12 logs an error and gets 70 and 5.
void SkillsConfigSO::GetStaminaProgressBarValues(int level, int& staminaProgressBarValue,
                                                 int& staminaReduceAmount) const {
  if (const StaminaConfig* row = FindRow(staminaConfig, level)) {
    staminaProgressBarValue = row->maxProgressBarValue;
    staminaReduceAmount = row->staminaToReduceAfterShot;
    return;
  }
  NoConfig("stamina", level);
  staminaProgressBarValue = kDefaultStaminaProgressBarValue;
  staminaReduceAmount = kDefaultStaminaReduceAmount;
}

// The pair comes from one source, either the row or the defaults, so a row's minimum is never
// combined with a default maximum.
void SkillsConfigSO::GetSpeedAnimatorValues(int level, float& animatorMinValue, float& animatorMaxValue) const {
  if (const SpeedConfig* row = FindRow(speedConfig, level)) {
    animatorMinValue = row->minSpeedAnimatorValue;
    animatorMaxValue = row->maxSpeedAnimatorValue;
    return;
  }
  NoConfig("speed", level);
  animatorMinValue = kDefaultAnimatorMinValue;
  animatorMaxValue = kDefaultAnimatorMaxValue;
}

int SkillsConfigSO::GetAccuracyRefValueForScoreChances(int level) const {
  if (const AccuracyConfig* row = FindRow(accuracyConfig, level)) return row->refLevelFromScoreChances;
  NoConfig("accuracy", level);
  return kDefaultAccuracyRefValue;
}

// A level without a row still allows luck shots: the defaults are 1 shot in a session, a chance of
// 30 percent and a cooldown of 6.
void SkillsConfigSO::GetLuckConfigParams(int level, int& maxShotsInSession, int& chancePercent,
                                         int& cooldownBetweenTwoLuckShots) const {
  if (const LuckConfig* row = FindRow(luckConfig, level)) {
    maxShotsInSession = row->maxShotsInSession;
    chancePercent = row->chancePercent;
    cooldownBetweenTwoLuckShots = row->cooldownBetweenTwoLuckShots;
    return;
  }
  NoConfig("luck", level);
  maxShotsInSession = kDefaultLuckMaxShotsInSession;
  chancePercent = kDefaultLuckChancePercent;
  cooldownBetweenTwoLuckShots = kDefaultLuckCooldownBetweenTwoLuckShots;
}

float SkillsConfigSO::GetCoolnessBoostPercentValue(int level) const {
  if (const CoolnessConfig* row = FindRow(coolnessConfig, level)) return row->boostPercent;
  NoConfig("coolness", level);
  return kDefaultCoolnessBoostPercent;
}

// Taken by place, with no comparison between rows, so the fastest tier has to come last in the
// data. With maxima 0.9 and then 1.2 the result is 1.2; in the reverse order it would be 0.9.
float SkillsConfigSO::GetAbsoluteMaxSpeed() const {
  return speedConfig.empty() ? kDefaultAnimatorMaxValue : speedConfig.back().maxSpeedAnimatorValue;
}

// Relies on the same order from the other end: the slowest tier has to come first.
float SkillsConfigSO::GetAbsoluteMinSpeed() const {
  return speedConfig.empty() ? kDefaultAnimatorMinValue : speedConfig.front().minSpeedAnimatorValue;
}

// Each list is replaced as a whole, so a second load keeps no earlier rows, and a list absent from
// the new data ends up empty.
void SkillsConfigSO::Load(const nlohmann::json& data) {
  const std::string asset = name();
  staminaConfig = ReadRows<StaminaConfig>(data, asset, "staminaConfig", [](const AssetFields& f, StaminaConfig& row) {
    f.Read("maxProgressBarValue", row.maxProgressBarValue);
    f.Read("staminaToReduceAfterShot", row.staminaToReduceAfterShot);
  });
  speedConfig = ReadRows<SpeedConfig>(data, asset, "speedConfig", [](const AssetFields& f, SpeedConfig& row) {
    f.Read("maxSpeedAnimatorValue", row.maxSpeedAnimatorValue);
    f.Read("minSpeedAnimatorValue", row.minSpeedAnimatorValue);
  });
  accuracyConfig =
      ReadRows<AccuracyConfig>(data, asset, "accuracyConfig", [](const AssetFields& f, AccuracyConfig& row) {
        f.Read("refLevelFromScoreChances", row.refLevelFromScoreChances);
      });
  luckConfig = ReadRows<LuckConfig>(data, asset, "luckConfig", [](const AssetFields& f, LuckConfig& row) {
    f.Read("maxShotsInSession", row.maxShotsInSession);
    f.Read("chancePercent", row.chancePercent);
    f.Read("cooldownBetweenTwoLuckShots", row.cooldownBetweenTwoLuckShots);
  });
  coolnessConfig =
      ReadRows<CoolnessConfig>(data, asset, "coolnessConfig", [](const AssetFields& f, CoolnessConfig& row) {
        f.Read("boostPercent", row.boostPercent);
      });
  // Checked on the finished list, so it also catches data whose speed rows were all left out. The
  // other tables stay loaded, and speed lookups fall back to their defaults.
  if (speedConfig.empty())
    engine::Debug::LogError("Asset '" + asset + "': the speed list is empty; the absolute speeds stay 0.5 and 1");
}
