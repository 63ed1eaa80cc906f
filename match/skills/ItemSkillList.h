#pragma once
// The skills of one item level; an item holds one list per level.

#include <vector>

#include "match/skills/ItemSkill.h"

struct ItemSkillList {
  std::vector<ItemSkill> list;

  bool operator==(const ItemSkillList&) const = default;
};
