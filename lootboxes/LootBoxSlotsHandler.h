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

  // Builds the slots from the buttons under the slots holder, restores them and takes in the pending box. The
  // home screen calls it once the loot-box catalogue sync has succeeded.
  void Initialize();

  // The tutorial's steps: slot 1's box starts unlocking; slot 1's box is drawn and opened; the tutorial pack's
  // pending record is deleted.
  void Tut_StartUnlockingTutorialPack();
  void Tut_OpenTutorialPack();
  void Tut_DeleteTutorialPack();

 protected:
  void Awake() override;
};
