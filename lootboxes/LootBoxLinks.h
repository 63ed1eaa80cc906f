#pragma once
// What the loot boxes ask of the code built after them: the tutorial's checkpoint, its step report and its hand
// pointer, the out-of-gems offer and the rewarded videos of the ads. Set by the scene wiring; unset, a link gives the answer
// written next to it. The process reset unsets them.

#include <functional>

#include "platform/engine/runtime/Link.h"

struct LootBoxLinks {
  // The tutorial's checkpoint number (unset: 6, the tutorial completed), whether the tutorial is finished (unset:
  // finished), the report that the player did what the current step asks (unset: no report), and its hand
  // pointer: everything but the hand hidden and the hand shown, and what it hid shown again (unset: nothing).
  struct Tutorial {
    engine::Link<int()> tutorialCheckpoint{6};
    engine::Link<bool()> isFinished{true};
    engine::Link<void()> reportExitPhase;
    engine::Link<void()> disableEverythingExceptHandAndShowHand;
    engine::Link<void()> resetDisabledObjects;
  };

  // The offer shown when gems are short; answers whether one was shown (unset: none, so the shop opens).
  struct Offers {
    engine::Link<bool()> noGems{false};
  };

  // The rewarded videos: the one that speeds a box's unlock up (whether one is ready, unset: none) and the one
  // that trades the opening screen's video card; showing either answers whether it earned its reward (unset:
  // answers false).
  struct Ads {
    engine::Link<bool()> speedUpVideoAvailable{false};
    engine::Link<void(std::function<void(bool)> onFinished)> showSpeedUpVideo{NotWatched};
    engine::Link<void(std::function<void(bool)> onFinished)> showPackAdditionalItemVideo{NotWatched};
  };

  static Tutorial tutorial;
  static Offers offers;
  static Ads ads;

  static void NotWatched(std::function<void(bool)> onFinished) {
    if (onFinished) onFinished(false);
  }

  // The checkpoint at which the tutorial's own box is drawn (it is not stored).
  static constexpr int kGameplayFinished = 2;
};
