/*
 * Converts a skill to and from its JSON form. Both fields are read through ReadInt, and one
 * failure rejects the whole skill, so a half-read one never gets out.
 */
#include "match/skills/ItemSkill.h"

#include <cstdint>
#include <limits>

namespace {

std::optional<int> ReadInt(const nlohmann::json& data, const char* field) {
  const auto it = data.find(field);
  if (it == data.end() || !it->is_number_integer()) return std::nullopt;
  // Large unsigned numbers are checked in their own type: 18446744073709551615 read as signed
  // would turn into -1 and pass the range test below.
  if (it->is_number_unsigned()) {
    const auto number = it->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  const auto number = it->get<std::int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

nlohmann::json ItemSkill::ToJson() const {
  return nlohmann::json{{"skillKey", static_cast<int>(skillKey)}, {"skillValue", skillValue}};
}

std::optional<ItemSkill> ItemSkill::FromJson(const nlohmann::json& data) {
  if (!data.is_object()) return std::nullopt;
  const std::optional<int> key = ReadInt(data, "skillKey");
  const std::optional<int> value = ReadInt(data, "skillValue");
  if (!key || !value) return std::nullopt;
  // The enum has int as its fixed underlying type, so a key such as 7 survives the cast unchanged.
  return ItemSkill(static_cast<::SkillKey>(*key), *value);
}
