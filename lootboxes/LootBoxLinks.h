#pragma once
// What the loot boxes ask of the code built after them: the tutorial's checkpoint. Set by the scene wiring;
// unset, a link gives the answer written next to it. The process reset unsets them.

#include "platform/engine/runtime/Link.h"

struct LootBoxLinks {
  // The tutorial's checkpoint number (unset: 6, the tutorial completed).
  struct Tutorial {
    engine::Link<int()> tutorialCheckpoint{6};
  };

  static Tutorial tutorial;

  // The checkpoint at which the tutorial's own box is drawn (it is not stored).
  static constexpr int kGameplayFinished = 2;
};
