#pragma once
// Connects the match's links to the code that answers them, group by group: the courts, tournaments and
// per-court trophies; the shell's menus, back stack, header, toast and player name; the loot boxes; the season
// pass; the ads; the tutorial's progress. The item links (ball items, dressing, icons) stay unset until the item
// code exists.

namespace scenes {

void WireMatchLinks();

}  // namespace scenes
