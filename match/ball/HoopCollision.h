#pragma once
// The rim's sounds. The first rim contact of a side's flight plays the strong bounce, later contacts the light
// one; a shot decided as a hit mutes its side's rim from 0.1 s after the decision, so a scoring ball is silent
// on the rim while misses sound. Player balls are on layer 13, the opponent's on layer 15.

#include "platform/engine/objects/Behaviour.h"

class HoopCollision : public engine::Behaviour {
 public:
  static constexpr int kPlayerBallLayer = 13;
  static constexpr int kOpponentBallLayer = 15;

  // The side's ball has touched the rim during this flight.
  static bool strongBounceOccured;
  static bool strongBounceOccuredCPU;
  // The side's current shot was decided as a hit.
  static bool muteHoopForHit;
  static bool muteHoopForHitCPU;

  // Each launcher clears its side's flags at every launch.
  static void ResetHoopParams();
  static void ResetHoopParamsCPU();

  // The contact step, for a body on the given layer.
  void OnContactEntered(int layer);

  static void ResetStatics();

 protected:
  void OnCollisionEnter(const engine::physics::Collision& collision) override;
};
