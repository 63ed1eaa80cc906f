#pragma once
// A card of copies of a rare item, "X<amount>".

#include "lootboxes/cards/LootBoxSingleCard.h"

class RareCard : public LootBoxSingleCard {
 public:
  RareCard() : RareCard("", 0) {}
  RareCard(std::string cardID, int cardAmount) : LootBoxSingleCard(std::move(cardID), cardAmount) {
    SetKind("Cards/CardItemRare", LootBoxItemRarity::Rare, SoundsUniversal::Pack_Card, AmountText::Times);
  }
  void OverrideFormatForAmount() override { SetPlusFormat(); }
};
