#pragma once
// The unlock animation of a court's card, on the card's child 0 beside its animator: the state
// "CourtUnlocking" plays with the menu sound CourtUnlocked, and the clip's event CourtUnlocked hands over to
// the courts controller, which opens the card.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

class CourtsController;

class CourtAnimEvents : public engine::Behaviour {
 public:
  static constexpr const char* kUnlockState = "CourtUnlocking";

  engine::Ref<CourtsController> courtsController;

  CourtAnimEvents();
  void InitializeAndPlayCourtUnlocking(CourtsController* controller);
  // The clip's event.
  void CourtUnlocked();
};
