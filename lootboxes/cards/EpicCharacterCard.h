#pragma once
// A card of copies of a character, whatever its rarity, "X<amount>".

#include "lootboxes/cards/LootBoxSingleCard.h"

class EpicCharacterCard : public LootBoxSingleCard {
 public:
  EpicCharacterCard() : EpicCharacterCard("", 0) {}
  EpicCharacterCard(std::string cardID, int cardAmount) : LootBoxSingleCard(std::move(cardID), cardAmount) {
    SetKind("Cards/CardItemCharacter", LootBoxItemRarity::Character, SoundsUniversal::Pack_Epic, AmountText::Times);
  }
  void OverrideFormatForAmount() override { SetPlusFormat(); }
};
