#pragma once
// The home scene's item screens: the customization screen on the Customize pane (the category tiles, the
// line-up buttons and name, the rotating preview of the player's character), the category grid
// "ItemCategoryMenu", the characters screen "CharactersMenu", the item pop-up "ItemUpgradePopup" and the two
// downloading pop-ups.

#include "platform/engine/objects/GameObject.h"
#include "items/model/ItemRarity.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"

namespace scenes {

// Under the menus' and pop-ups' holders, before the registry is built. Answers the holder of the player's
// character, at the scene's root.
engine::GameObject* BuildCustomizationScreens(engine::Transform* menus, engine::Transform* popups);

// An item card of the rarity named name + rarity: the booster card's parts with the level, the copies bar, the
// new, locked and unlocked looks, the unlock hint and the tile's badge.
engine::Template ItemCardTemplate(ItemRarity rarity, const char* name);

}  // namespace scenes
