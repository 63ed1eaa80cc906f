/*
 * Passes animation events on to the opening screen's handler. The constructor declares the event
 * names, Initialize binds the handler, and each event is dropped while no handler is bound.
 */
#include "lootboxes/opening/LootBoxOpenAnimEvents.h"

#include "lootboxes/opening/OpenLootBoxMenuHandler.h"

LootBoxOpenAnimEvents::LootBoxOpenAnimEvents() {
  DeclareMessage("ChestClosedArrivalDone", &LootBoxOpenAnimEvents::ChestClosedArrivalDone);
  DeclareMessage("DisplayCardWithInfo", &LootBoxOpenAnimEvents::DisplayCardWithInfo);
  DeclareMessage("CardDepartingDone", &LootBoxOpenAnimEvents::CardDepartingDone);
  DeclareMessage("RewardVideoGetExtraCard", &LootBoxOpenAnimEvents::RewardVideoGetExtraCard);
}

void LootBoxOpenAnimEvents::Initialize(OpenLootBoxMenuHandler* handler) {
  // Lets the screen call this on a receiver that the scene or an earlier call has already bound.
  if (!lootBoxHandler) lootBoxHandler = handler;
}

void LootBoxOpenAnimEvents::ChestClosedArrivalDone() {
  // A tap can move the screen on before the animation raises its event; without the phase test,
  // the late event would repeat the step.
  if (lootBoxHandler && lootBoxHandler->phase == LootBoxOpenPhase::Chest_Closed_Arrival)
    lootBoxHandler->ChestClosedArrivalDone();
}

void LootBoxOpenAnimEvents::DisplayCardWithInfo() {
  if (lootBoxHandler && lootBoxHandler->phase == LootBoxOpenPhase::Card_Arrival)
    lootBoxHandler->DisplayCardWithInfo(false);
}

void LootBoxOpenAnimEvents::CardDepartingDone() {
  if (lootBoxHandler && lootBoxHandler->phase == LootBoxOpenPhase::Card_Departing)
    lootBoxHandler->CardDepartingDone(true);
}

void LootBoxOpenAnimEvents::RewardVideoGetExtraCard() {
  // No phase is tested here: the handler itself checks that the last card is still the video card.
  if (lootBoxHandler) lootBoxHandler->RewardVideoGetExtraCard();
}
