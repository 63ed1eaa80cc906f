#pragma once
// The items of the intro scene, kept for the whole run: the collection, the skill totals and the content loader
// (which is also the item builder); and the content loader's start-up, once: the content version, the catalogue
// and the upgrade tables, the player's owned items and new-item flags, the line-ups (restored, or built the first
// time from the starting items), and then the skill totals of the current line-up.

namespace scenes {

void BuildItems();

}  // namespace scenes
