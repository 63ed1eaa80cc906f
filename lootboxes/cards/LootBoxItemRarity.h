#pragma once
// The rarity a reward card shows. The value names are the suffixes of the opening screen's reveal states.

#include <string_view>

enum class LootBoxItemRarity { None = 0, Common = 1, Rare = 2, Epic = 3, Legendary = 4, Character = 5 };

std::string_view ToString(LootBoxItemRarity rarity);

// The kind of a loot-box card; its name is the card's category text.
enum class RewardTypeEnum { Coins = 0, Diamonds = 1, Customization = 2 };

std::string_view ToString(RewardTypeEnum type);
