#pragma once
// The fields from which a catalogue record can be constructed in code (CustomizationItem's constructor checks
// them). The catalogue's own records come from the downloaded catalogue, not from a builder.

#include <optional>
#include <string>
#include <vector>

#include "items/model/AssetStrings.h"
#include "items/model/CategoryName.h"
#include "items/model/ItemRarity.h"
#include "match/skills/ItemSkillList.h"

struct CustomizationItemBuilder {
  std::vector<std::string> itemName;  // empty: missing
  CategoryName itemCategory = CategoryName::None;
  int id = -1;
  unsigned version = 0;
  std::optional<AssetStrings> assetStrings;  // empty: missing
  int courtIndex = -1;
  ItemRarity itemRarity = ItemRarity::None;
  std::optional<std::vector<ItemSkillList>> itemSkillsByLevel;  // empty: missing
  bool visible = false;
  bool upgradeable = true;
  bool starter = false;
  int order = 0;
};
