#pragma once
// One skill of an item level: which skill and by how much it raises the running total.
//
// Stored inside item data as {"skillKey": <int>, "skillValue": <int>}. A key outside the five is kept as it is
// read; the skill totals report it when the item is applied.

#include <optional>

#include <nlohmann/json.hpp>

#include "match/skills/SkillKey.h"

class ItemSkill {
 public:
  ItemSkill() = default;
  ItemSkill(::SkillKey key, int value) : skillKey(key), skillValue(value) {}

  ::SkillKey SkillKey() const { return skillKey; }
  int SkillValue() const { return skillValue; }
  void ReplaceValue(int newValue) { skillValue = newValue; }

  nlohmann::json ToJson() const;
  // Empty when the data is not an object or either field is missing or not a whole number within the int range.
  static std::optional<ItemSkill> FromJson(const nlohmann::json& data);

  bool operator==(const ItemSkill&) const = default;

 private:
  ::SkillKey skillKey = ::SkillKey::Accuracy;
  int skillValue = 0;
};
