#pragma once
// Item rarities; the value names are the text forms of analytics parameters and of the rarity part of the
// item combination.

#include <optional>
#include <string>
#include <string_view>

enum class ItemRarity { None = 0, Common = 1, Rare = 2, Epic = 3, Legendary = 4 };

constexpr std::string_view ToString(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::None: return "None";
    case ItemRarity::Common: return "Common";
    case ItemRarity::Rare: return "Rare";
    case ItemRarity::Epic: return "Epic";
    case ItemRarity::Legendary: return "Legendary";
  }
  return "None";
}

// The value whose name is exactly the text; empty for any other text.
std::optional<ItemRarity> ParseItemRarity(std::string_view text);
