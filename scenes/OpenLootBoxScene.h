#pragma once
// The home scene's opening screen "OpenLootBoxMenu" and the single-card pop-up "SingleCardRewardPopup".

#include "platform/engine/objects/Transform.h"

namespace scenes {

// The menu under the menus' holder, the pop-up under `popups`, both inactive.
void BuildOpenLootBoxMenu(engine::Transform* menus, engine::Transform* popups);

}  // namespace scenes
