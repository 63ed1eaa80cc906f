#pragma once
// The items of the intro scene, kept for the whole run: the collection, the skill totals and the item builder;
// and their start once the store's gate has opened: the catalogue and the upgrade tables, the player's owned
// items and new-item flags, the line-ups (restored, or built the first time from the starting items), and the
// skill totals of the current line-up.

namespace scenes {

void BuildItems();

}  // namespace scenes
