#pragma once
// Makes a card of one kind with an id and an amount (the kinds' constructors, behind one pointer type), and a
// card kept for reuse with the maker of its kind.

#include <memory>
#include <string>

class LootBoxSingleCard;

using LootBoxCardMaker = std::shared_ptr<LootBoxSingleCard> (*)(const std::string& id, int amount);

struct KeptLootBoxCard {
  std::shared_ptr<LootBoxSingleCard> card;
  LootBoxCardMaker maker = nullptr;
};
