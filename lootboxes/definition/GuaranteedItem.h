#pragma once
// An item a loot-box kind always holds, at one rarity, with its copies drawn from a range.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "items/model/ItemRarity.h"

struct GuaranteedItem {
  std::string category;
  std::string ID;  // item id
  ItemRarity rarity = ItemRarity::None;
  int amountMin = 0;
  int amountMax = 0;

  bool itemExists() const { return !category.empty() && amountMax > 0; }
  // 0 unless the item exists at that rarity; else amountMin..amountMax (both included), drawn anew each call.
  int GetAmount(ItemRarity atRarity) const;

  nlohmann::json ToJson() const;
};
