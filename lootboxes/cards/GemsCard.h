/*
 * Differs from the coin card only in its template; it has no rarity either, and 20 gems read "+
 * 20".
 */
#pragma once
// A card of gems, "+ <amount>".

#include "lootboxes/cards/LootBoxSingleCard.h"

class GemsCard : public LootBoxSingleCard {
 public:
  GemsCard() : GemsCard("", 0) {}
  GemsCard(std::string cardID, int cardAmount) : LootBoxSingleCard(std::move(cardID), cardAmount) {
    SetKind("Cards/CardItemDiamonds", LootBoxItemRarity::None, SoundsUniversal::Pack_Card, AmountText::Plus);
  }
};
