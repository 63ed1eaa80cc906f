#pragma once
// The home scene's loot-box service object "LootBoxRewardsHelper" (the draw, the catalogue's downloader and the
// box slots on one object), the four slot buttons on the home pane ("LootBoxSlots/Slot1".."Slot4"), the slot
// pop-up "LootBoxPopup" and "VideoNotAvailablePopup", the development button that adds a box, and the links the
// loot boxes ask of the tutorial and the ads.

#include "platform/engine/objects/Transform.h"

class LootBoxSlotsHandler;

namespace scenes {

inline constexpr const char* kLootBoxServiceObject = "LootBoxRewardsHelper";
inline constexpr const char* kLootBoxSlotsHolder = "LootBoxSlots";

// The service object at the scene's root, the slots under the home pane's content, the pop-ups under `popups`.
LootBoxSlotsHandler* BuildLootBoxSlots(engine::Transform* homePane, engine::Transform* popups);

// The report's "slots" section: each slot (number, state, box, court, time left, current and full price, videos
// watched, unlocked with gems), the queue, the slots counted as holding a box and the pending box.
void WireLootBoxSlotsReport();

}  // namespace scenes
