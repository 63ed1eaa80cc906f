#include "items/model/ItemRarity.h"

#include <array>

namespace {
constexpr std::array<ItemRarity, 5> kAllRarities = {ItemRarity::None, ItemRarity::Common, ItemRarity::Rare,
                                                    ItemRarity::Epic, ItemRarity::Legendary};
}  // namespace

std::string_view ToString(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::None: return "None";
    case ItemRarity::Common: return "Common";
    case ItemRarity::Rare: return "Rare";
    case ItemRarity::Epic: return "Epic";
    case ItemRarity::Legendary: return "Legendary";
  }
  return "None";
}

std::optional<ItemRarity> ParseItemRarity(std::string_view text) {
  for (ItemRarity rarity : kAllRarities)
    if (ToString(rarity) == text) return rarity;
  return std::nullopt;
}
