#pragma once
// An extra of one draw: a wildcard (which only lowers its rarity's count), the booster card or a character.

#include <string_view>

#include "items/model/ItemRarity.h"

struct AdditionalCategory {
  // The texts are the draw's own constants: "Wildcards", "Boosters" or "Characters", and the fallback
  // booster's id or none.
  std::string_view categoryName;
  ItemRarity rarity = ItemRarity::None;
  int amount = 0;
  std::string_view itemID;

  AdditionalCategory(std::string_view name, ItemRarity categoryRarity, int categoryAmount, std::string_view id = {});
};
