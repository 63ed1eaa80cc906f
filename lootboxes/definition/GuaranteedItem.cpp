/*
 * Draws an item's copies at its own rarity and writes its fields as JSON.
 */
#include "lootboxes/definition/GuaranteedItem.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Random.h"

int GuaranteedItem::GetAmount(ItemRarity atRarity) const {
  if (!itemExists() || rarity != atRarity) return 0;
  if (amountMin == amountMax) return amountMin;
  // Range leaves out its upper end: 2 to 4 is Range(2, 5).
  return engine::Random::Range(amountMin, amountMax + 1);
}

nlohmann::json GuaranteedItem::ToJson() const {
  return {{"category", category}, {"ID", ID}, {"rarity", static_cast<int>(rarity)}, {"amountMin", amountMin},
          {"amountMax", amountMax}};
}
