#pragma once
// A card of copies of a legendary item, "X<amount>".

#include "lootboxes/cards/LootBoxSingleCard.h"

class LegendaryCard : public LootBoxSingleCard {
 public:
  LegendaryCard() : LegendaryCard("", 0) {}
  LegendaryCard(std::string cardID, int cardAmount) : LootBoxSingleCard(std::move(cardID), cardAmount) {
    SetKind("Cards/CardItemLegendary", LootBoxItemRarity::Legendary, SoundsUniversal::Pack_Epic, AmountText::Times);
  }
  void OverrideFormatForAmount() override { SetPlusFormat(); }
};
