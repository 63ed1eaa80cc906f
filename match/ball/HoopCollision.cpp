/*
 * Turns rim contacts into bounce sounds: the body's layer picks the side, and that side's static
 * flags pick strong, light or silence. The flags are shared by all instances of the component and
 * stay set until the side's reset method clears them, so the resets mark where one flight ends and
 * the next begins.
 */
#include "match/ball/HoopCollision.h"

#include "match/audio/SoundManagerGameplay.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/physics/Collision.h"

bool HoopCollision::strongBounceOccured = false;
bool HoopCollision::strongBounceOccuredCPU = false;
bool HoopCollision::muteHoopForHit = false;
bool HoopCollision::muteHoopForHitCPU = false;

namespace {

const bool registered = engine::ProcessState::RegisterReset("HoopCollision", [] { HoopCollision::ResetStatics(); });

void Bounce(bool muted, bool& strongOccured, SoundsGameplay strong, SoundsGameplay light) {
  // Leaves before the flag is touched, so a muted contact doesn't use up the strong bounce.
  if (muted) return;
  SoundManagerGameplay* sounds = SoundManagerGameplay::Instance();
  if (!strongOccured) {
    // Set even without a sound manager. Three unmuted contacts after a reset give strong, light,
    // light.
    strongOccured = true;
    if (sounds) sounds->PlayHoopBounceSound(strong);
  } else if (sounds) {
    sounds->PlayHoopBounceSound(light);
  }
}

}  // namespace

void HoopCollision::ResetStatics() {
  ResetHoopParams();
  ResetHoopParamsCPU();
}

void HoopCollision::ResetHoopParams() {
  strongBounceOccured = false;
  muteHoopForHit = false;
}

void HoopCollision::ResetHoopParamsCPU() {
  strongBounceOccuredCPU = false;
  muteHoopForHitCPU = false;
}

void HoopCollision::OnCollisionEnter(const engine::physics::Collision& collision) {
  if (collision.gameObject) OnContactEntered(collision.gameObject->layer());
}

void HoopCollision::OnContactEntered(int layer) {
  // Bodies on other layers make no sound and change no flag.
  if (layer == kPlayerBallLayer) {
    Bounce(muteHoopForHit, strongBounceOccured, SoundsGameplay::HoopBounceStronger, SoundsGameplay::HoopBounceLighter);
  } else if (layer == kOpponentBallLayer) {
    Bounce(muteHoopForHitCPU, strongBounceOccuredCPU, SoundsGameplay::HoopBounceStrongerCPU,
           SoundsGameplay::HoopBounceLighterCPU);
  }
}
