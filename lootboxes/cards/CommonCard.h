#pragma once
// A card of copies of a common item, "X<amount>".

#include "lootboxes/cards/LootBoxSingleCard.h"

class CommonCard : public LootBoxSingleCard {
 public:
  CommonCard() : CommonCard("", 0) {}
  CommonCard(std::string cardID, int cardAmount) : LootBoxSingleCard(std::move(cardID), cardAmount) {
    SetKind("Cards/CardItemCommon", LootBoxItemRarity::Common, SoundsUniversal::Pack_Card, AmountText::Times);
  }
  void OverrideFormatForAmount() override { SetPlusFormat(); }
};
