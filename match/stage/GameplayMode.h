#pragma once
// A shooter's court stage: where the shooter stands, which stand it is at and where it goes next. The match's
// two stages (a row of racks, a ring of stands) derive from it; the launchers ask it where the shot comes from.

#include "platform/anim/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class GameplayMode : public engine::Behaviour {
 public:
  engine::Ref<engine::anim::Animator> playerAnimator;
  engine::Ref<engine::Transform> playerTransform;
  // 1-based number of the current stand (0 where a stage does not number its stands).
  int playerCurrentPosition = 0;

  int PlayerCurrentPosition() const { return playerCurrentPosition; }

  // Advances to the next stand and returns its position.
  virtual engine::Vector3 GetNextPosition(bool playerIsLeftHanded) = 0;
  // The position of the current stand.
  virtual engine::Vector3 GetCurrentPosition() = 0;
};
