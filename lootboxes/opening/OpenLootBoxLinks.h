#pragma once
// What the opening screen asks of the code built after the loot boxes: the tutorial's hand pointer and its step
// report, and the rewarded video that trades the video card. Set by the scene wiring; unset, a link gives the
// answer written next to it. The process reset unsets them.

#include <functional>

#include "platform/engine/runtime/Link.h"

struct OpenLootBoxLinks {
  struct Tutorial {
    // Hides everything but the tutorial's hand pointer and shows it (unset: nothing).
    engine::Link<void()> disableEverythingExceptHandAndShowHand;
    // Shows again what the hand pointer hid (unset: nothing).
    engine::Link<void()> resetDisabledObjects;
    // Tells the tutorial's controller that the player did what its step asks (unset: nothing).
    engine::Link<void()> reportExitPhase;
  };
  struct Ads {
    // Plays the rewarded video of the extra card; answers whether it earned its reward (unset: not watched).
    engine::Link<void(std::function<void(bool)>)> showPackAdditionalItemVideo{
        [](std::function<void(bool)> finished) {
          if (finished) finished(false);
        }};
  };

  static Tutorial tutorial;
  static Ads ads;
};
