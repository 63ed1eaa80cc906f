#pragma once
// Development aid: a home-screen button that puts the next box of the award order into the slots, as a won
// match on the first court would, and reloads the home scene so that the slots take it in.

#include "platform/engine/objects/Behaviour.h"

class LootBoxOrderSO;

class TEMPLootBoxTesting : public engine::Behaviour {
 public:
  static constexpr const char* kCourt = "Court 1";

  LootBoxOrderSO* lootBoxOrder = nullptr;

  void ButtonClicked_AddLootBox();
};
