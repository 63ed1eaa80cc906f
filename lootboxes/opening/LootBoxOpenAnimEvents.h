#pragma once
// The opening screen's animation events, on the animator that raises them: the open animation's child 0, the
// video card's child 0 and the blank card. The events reach the screen's handler only in the phase they belong
// to, so an event of an animation the player already skipped changes nothing.
//
//   ChestClosedArrivalDone   the closed box has arrived            (while the box arrives)
//   DisplayCardWithInfo      a card has come out of the box        (while a card arrives)
//   CardDepartingDone        the shown card has left for the grid  (while a card departs)
//   RewardVideoGetExtraCard  the video card has turned over        (after its video)
//
// Scene set-up: lootBoxHandler on a receiver the screen does not bind itself (the blank card's).

#include "platform/engine/objects/Ref.h"
#include "shell/widgets/BaseAnimEvents.h"

class OpenLootBoxMenuHandler;

class LootBoxOpenAnimEvents : public BaseAnimEvents {
 public:
  engine::Ref<OpenLootBoxMenuHandler> lootBoxHandler;

  LootBoxOpenAnimEvents();
  // Binds the receiver to the screen; a receiver already bound keeps its handler.
  void Initialize(OpenLootBoxMenuHandler* handler);

  void ChestClosedArrivalDone();
  void DisplayCardWithInfo();
  void CardDepartingDone();
  void RewardVideoGetExtraCard();
};
