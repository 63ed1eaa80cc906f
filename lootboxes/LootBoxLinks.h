#pragma once
// What the loot boxes ask of the code built after them: the tutorial's checkpoint and its step report, the
// out-of-gems offer and the rewarded videos of the ads. Set by the scene wiring; unset, a link gives the answer
// written next to it. The process reset unsets them.

#include <functional>

#include "platform/engine/runtime/Link.h"

struct LootBoxLinks {
  // The tutorial's checkpoint number (unset: 6, the tutorial completed), whether the tutorial is finished (unset:
  // finished) and the report that the player did what the current step asks (unset: no report).
  struct Tutorial {
    engine::Link<int()> tutorialCheckpoint{6};
    engine::Link<bool()> isFinished{true};
    engine::Link<void()> reportExitPhase;
  };

  // The offer shown when gems are short; answers whether one was shown (unset: none, so the shop opens).
  struct Offers {
    engine::Link<bool()> noGems{false};
  };

  // The rewarded video that speeds a box's unlock up: whether one is ready (unset: none) and showing it, with
  // the answer whether it earned its reward (unset: answers false).
  struct Ads {
    engine::Link<bool()> speedUpVideoAvailable{false};
    engine::Link<void(std::function<void(bool)> onFinished)> showSpeedUpVideo{
        [](std::function<void(bool)> onFinished) {
          if (onFinished) onFinished(false);
        }};
  };

  static Tutorial tutorial;
  static Offers offers;
  static Ads ads;

  // The checkpoint at which the tutorial's own box is drawn (it is not stored).
  static constexpr int kGameplayFinished = 2;
};
