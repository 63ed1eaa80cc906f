#pragma once
// The opening screen ("OpenLootBoxMenu"): plays the drawn box's open animation, reveals its cards one tap at a
// time, shows them all in the grid and gives them on the last tap. Every opener draws the box, fetches its
// thumbnails, sets the statics below and opens the menu.

#include "lootboxes/opening/LootboxSource.h"
#include "platform/engine/objects/Behaviour.h"

class OpenLootBoxMenuHandler : public engine::Behaviour {
 public:
  static constexpr const char* kMenu = "OpenLootBoxMenu";

  // Set by the openers before the menu opens; an opener that does not set `source` leaves the last one. Only
  // the box slots set the other two.
  static LootboxSource source;
  static bool gems;          // the box was unlocked with gems
  static int speedUpNumber;  // videos watched to speed its unlock up

  static void ResetStatics();  // process start state (registered with engine::ProcessState)
};
