#pragma once
// Where an opened box came from; the names are what analytics sends as "lootbox_source".

enum class LootboxSource : int { battlepass = 0, reward = 1, inapp = 2, free = 3, match = 4, preregister = 5, shop = 6 };

inline const char* ToString(LootboxSource source) {
  switch (source) {
    case LootboxSource::battlepass: return "battlepass";
    case LootboxSource::reward: return "reward";
    case LootboxSource::inapp: return "inapp";
    case LootboxSource::free: return "free";
    case LootboxSource::match: return "match";
    case LootboxSource::preregister: return "preregister";
    case LootboxSource::shop: return "shop";
  }
  return "match";
}
