/*
 * Follows one shot from launch to a single put-away. Zone entries set the flags and raise results
 * through the virtual methods of the side's class, while a delayed call started at launch closes
 * the flight. That closing step reads eventSent to tell whether a miss is still owed.
 */
#include "match/ball/BallFlight.h"

#include "match/audio/SoundManagerGameplay.h"
#include "match/ball/ZoneTags.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/colliders/Collider.h"

void BallFlight::Start() {
  // Covers balls flagged before Start; ConvertToMoneyball sets the score itself for later ones.
  if (isMoneyball) score = 2;
  rigidbody = GetComponent<engine::physics::Rigidbody>();
  startLocalPosition_ = transform()->localPosition();
}

void BallFlight::ConvertToMoneyball() {
  score = 2;
  isMoneyball = true;
}

void BallFlight::DestroyBallWithDelay() {
  // The choice is made at launch; changing notDestroyable during the flight has no effect on it.
  if (notDestroyable) {
    Invoke("ResetBall", kFlightEndSeconds, [this] { ResetBall(); });
  } else {
    Invoke("CheckForEventAndDestroy", kFlightEndSeconds, [this] { CheckForEventAndDestroy(); });
  }
}

void BallFlight::OnTriggerEnter(engine::physics::Collider* other) { OnZoneEntered(other->gameObject()->tag()); }

void BallFlight::OnZoneEntered(const std::string& tag) {
  if (tag == ZoneTags::AboveHoop) {
    canScore = true;
  } else if (tag == ZoneTags::CheckScore) {
    if (!canScore || scored) return;
    scored = true;
    if (HasHitListeners()) {
      // The flags and the side's launch state are settled first, so hit listeners already see the
      // shot as over.
      eventSent = true;
      ClearSideLaunched();
      activeInAir_ = false;
      RaiseHit();
      if (SoundManagerGameplay* sounds = SoundManagerGameplay::Instance()) sounds->PlayRegularSound(BasketSound());
    }
    if (isMoneyball && HasMoneyballListeners()) RaiseMoneyball();
  } else if (tag == ZoneTags::PotentialMiss) {
    if (scored) return;
    // A ball rising through the zone at +3 is ignored; at -3 it counts.
    const bool falling = rigidbody && rigidbody->velocity().y < 0.f;
    if (falling && HasMissListeners()) SendMiss();
  }
}

void BallFlight::SendMiss() {
  eventSent = true;
  ClearSideLaunched();
  activeInAir_ = false;
  RaiseMiss();
}

void BallFlight::CheckForEventAndDestroy() {
  if (!eventSent && HasMissListeners()) SendMiss();
  engine::Destroy(gameObject());
}

void BallFlight::ResetBall() {
  if (!eventSent && HasMissListeners()) SendMiss();
  // Cleared only after the check above, or a ball that had scored would also raise a miss.
  eventSent = false;
  canScore = false;
  scored = false;
  if (rigidbody) {
    rigidbody->setVelocity(engine::math::zero);
    rigidbody->setAngularVelocity(engine::math::zero);
  }
  FinishReset();
}
