/*
 * Sets up a coin card through SetKind with no rarity and the plus format, so 50 coins read "+ 50".
 */
#pragma once
// A card of coins, "+ <amount>".

#include "lootboxes/cards/LootBoxSingleCard.h"

class CoinsCard : public LootBoxSingleCard {
 public:
  CoinsCard() : CoinsCard("", 0) {}
  CoinsCard(std::string cardID, int cardAmount) : LootBoxSingleCard(std::move(cardID), cardAmount) {
    SetKind("Cards/CardItemCoins", LootBoxItemRarity::None, SoundsUniversal::Pack_Card, AmountText::Plus);
  }
};
