#pragma once
// The last card of a box when a rewarded video is ready: its button plays the video, which trades the card for
// one more item. It shows no amount.

#include "lootboxes/cards/LootBoxSingleCard.h"

class WatchVideoCard : public LootBoxSingleCard {
 public:
  WatchVideoCard() : WatchVideoCard("", 0) {}
  WatchVideoCard(std::string cardID, int cardAmount) : LootBoxSingleCard(std::move(cardID), cardAmount) {
    SetKind("Cards/CardItemWatchVideo", LootBoxItemRarity::None, SoundsUniversal::Pack_Card, AmountText::None);
  }

  // Only marks the button for the video; the card holds no item.
  void AdditionalItemSetup(const std::vector<ItemSkill>&, int, int, int) override {
    shouldAddListenerOnButtonClick = true;
  }
};
