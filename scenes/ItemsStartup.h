#pragma once
// The items of the intro scene, kept for the whole run: the collection, the skill totals and the content loader
// (which is also the item builder). The splash scene starts the loader (the content version, the catalogue and
// the upgrade tables, the player's owned items and new-item flags); once it has succeeded, ItemsContentLoaded
// finishes the items: the line-ups (restored, or built the first time from the starting items), then the skill
// totals of the current line-up, and then calls done (at once after a failure).

#include <functional>

namespace scenes {

void BuildItems();
void ItemsContentLoaded(bool success, std::function<void()> done);

}  // namespace scenes
