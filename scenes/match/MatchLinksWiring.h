#pragma once
// Connects the match's links to the code that answers them, group by group: the line-ups' items (the balls,
// the booster and character numbers, the item combination); the courts, tournaments and per-court trophies; the
// shell's menus, back stack, header, toast and player name; the loot boxes; the season pass; the ads; the
// tutorial's progress. Dressing the characters, the balls' look and the thumbnails stay unset until the
// runtime items carry their assets.

namespace scenes {

void WireMatchLinks();

}  // namespace scenes
