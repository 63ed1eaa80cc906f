#pragma once
// An extra of one draw: a wildcard (which only lowers its rarity's count), the booster card or a character.

#include <string>

#include "items/model/ItemRarity.h"

struct AdditionalCategory {
  std::string categoryName;  // "Wildcards", "Boosters" or "Characters"
  ItemRarity rarity = ItemRarity::None;
  int amount = 0;
  std::string itemID;

  AdditionalCategory(std::string name, ItemRarity categoryRarity, int categoryAmount, std::string id = {});
};
