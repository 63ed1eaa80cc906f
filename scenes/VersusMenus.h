#pragma once
// The home scene's versus lobby: the menus "VSMenu" and "VSMenuTournaments" with their players, booster slots,
// skill bars and Cancel, the booster card templates, and the lobby's controller on an object of its own that
// runs both menus (their open and close actions call it).
//
//   VSController* lobby = scenes::BuildVersusMenus(menusHolder);
//   lobby->cpuPlayerHolder = ...;  // the opponent holders, which the scene places
//
// Each menu's parts, under the menu object:
//   AnimationHolder (the panel animation) / Body / PlayersHolder / AnimationHolder (animator "VSPlayers",
//   state "Reduce") / ScaleHolder / OpponentPlayerShadow; Body / QuestionMark; Body / MatchingText;
//   Body / PlayerName; Body / Boosters / Slot0..Slot2; Body / Skills (the skill bars and their markers);
//   Body / Cancel; the regular menu also Body / EntryFee, Body / CpuEntryFee, Body / Prize.

#include <string>

#include "items/model/ItemRarity.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"

class VSController;

namespace scenes {

// The animator controller of a lobby's players holder.
inline constexpr const char* kVersusPlayersController = "VSPlayers";

VSController* BuildVersusMenus(engine::Transform* menus);

// A booster card of the rarity: a CardItemTemplateSetup with its title, thumbnail, starter note, booster count,
// equipped mark, three skill places and a button over the whole card (no amount note: the count says it).
engine::Template BoosterCardTemplate(ItemRarity rarity);

}  // namespace scenes
