#pragma once
// The home scene's loot-box service object "LootBoxRewardsHelper" (the draw, the catalogue's downloader and the
// box slots on one object), the slot buttons on the home pane and the slot pop-up.

#include "platform/engine/objects/Transform.h"

class LootBoxSlotsHandler;

namespace scenes {

inline constexpr const char* kLootBoxServiceObject = "LootBoxRewardsHelper";

// The service object at the scene's root, the slots under the home pane's content, the pop-ups under `popups`.
LootBoxSlotsHandler* BuildLootBoxSlots(engine::Transform* homePane, engine::Transform* popups);

}  // namespace scenes
