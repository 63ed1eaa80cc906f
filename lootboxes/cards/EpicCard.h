#pragma once
// A card of copies of an epic item, "X<amount>".

#include "lootboxes/cards/LootBoxSingleCard.h"

class EpicCard : public LootBoxSingleCard {
 public:
  EpicCard() : EpicCard("", 0) {}
  EpicCard(std::string cardID, int cardAmount) : LootBoxSingleCard(std::move(cardID), cardAmount) {
    SetKind("Cards/CardItemEpic", LootBoxItemRarity::Epic, SoundsUniversal::Pack_Epic, AmountText::Times);
  }
  void OverrideFormatForAmount() override { SetPlusFormat(); }
};
