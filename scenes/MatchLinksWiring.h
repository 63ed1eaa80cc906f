#pragma once
// Connects the match's links to the code that answers them: the shell's menus, back stack, header, courts,
// tournaments, toast and player name; the loot boxes; the season pass and the ads; the tutorial's progress.
// The item links (ball items, dressing, icons) stay unset until the item code exists.

namespace scenes {

void WireMatchLinks();

}  // namespace scenes
