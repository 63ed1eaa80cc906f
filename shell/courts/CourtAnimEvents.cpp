/*
 * Starts a court card's unlock animation and passes its end on to the courts controller. The
 * controller is stored first, since a card without an animator reports the unlock within the same
 * call.
 */
#include "shell/courts/CourtAnimEvents.h"

#include "foundation/audio/SoundManagerUniversal.h"
#include "platform/anim/Animator.h"
#include "platform/engine/runtime/Debug.h"
#include "shell/courts/CourtsController.h"

// Registers the method under the name the clip's event uses; renaming one without the other breaks
// the hand-over.
CourtAnimEvents::CourtAnimEvents() { DeclareMessage("CourtUnlocked", &CourtAnimEvents::CourtUnlocked); }

void CourtAnimEvents::InitializeAndPlayCourtUnlocking(CourtsController* controller) {
  courtsController = controller;
  if (auto* animator = GetComponent<engine::anim::Animator>()) {
    // Layer 0 at time 0 starts the state from its beginning, even if it has played before.
    animator->Play(kUnlockState, 0, 0.f);
  } else {
    // Without its animation the card opens at once rather than stay locked.
    engine::Debug::LogError("[COURTS] Error - The court card has no animator for CourtUnlocking; it opens at once");
    CourtUnlocked();
  }
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(SoundsUniversal::CourtUnlocked);
}

void CourtAnimEvents::CourtUnlocked() {
  if (courtsController) courtsController->CourtUnlockedAnimationEvent();
}
