/*
 * Turns a rarity's text back into its value by comparing it with the name ToString gives for each
 * listed rarity.
 */
#include "items/model/ItemRarity.h"

#include <array>

namespace {
// A rarity missing from this list cannot be parsed, even when ToString knows its name.
constexpr std::array<ItemRarity, 5> kAllRarities = {ItemRarity::None, ItemRarity::Common, ItemRarity::Rare,
                                                    ItemRarity::Epic, ItemRarity::Legendary};
}  // namespace

std::optional<ItemRarity> ParseItemRarity(std::string_view text) {
  for (ItemRarity rarity : kAllRarities)
    if (ToString(rarity) == text) return rarity;
  // The match is exact, case included: "Epic" gives Epic, "epic" gives nothing.
  return std::nullopt;
}
