#pragma once
// The loot boxes' card templates, registered by their built-in names "LootBox/Cards/CardItemCoins",
// ...Diamonds, ...Common, ...Rare, ...Epic, ...Legendary, ...Character and ...WatchVideo (a card names its
// template below "LootBox/"). Each template's looks (text colours, bar fill time, fixed texts) are read from the
// built-in resource of the same name.

namespace scenes {

// Safe to call more than once.
void RegisterLootBoxCardTemplates();

}  // namespace scenes
