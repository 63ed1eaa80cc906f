#pragma once
// The home scene's opening screen "OpenLootBoxMenu" and the single-card pop-up "SingleCardRewardPopup", with the
// loot boxes' card templates and the links the opening screen calls (the rewarded video, the tutorial).
//
// The screen's tap area is Canvas/Menus/OpenLootBoxMenu/Content/ShowNextCard; the grid of what the box gave sits
// in the screen's upper half (Content/YouGot/Grid/Cell0..8), clear of the tap area's centre.

#include "platform/engine/objects/Transform.h"

namespace scenes {

// The menu under the menus' holder, the pop-up under `popups`, both inactive.
void BuildOpenLootBoxMenu(engine::Transform* menus, engine::Transform* popups);

}  // namespace scenes
