#pragma once
// The home screen's box slots. What the match reads and writes of them lives here: how many slots hold a box,
// and the won box that waits in memory for the next home scene.

#include <string>

#include "platform/engine/objects/Behaviour.h"

class LootBoxSlotsHandler : public engine::Behaviour {
 public:
  // The slots that hold a box (0 to 4); back to 0 whenever a handler is created.
  static int occupiedSlots;
  // The id of a won box waiting for a slot; empty when none.
  static std::string lootBoxToAdd;

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

 protected:
  void Awake() override;
};
