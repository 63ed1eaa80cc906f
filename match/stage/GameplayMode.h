#pragma once
// A shooter's court stage: where the shooter stands, which ball it takes next, when it must run on, the run
// to the next stand and where shot balls go. The match's two stages (a row of racks, a ring of stands) derive
// from it; the shooters drive it and the launchers ask it where the shot comes from.

#include <functional>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

class ItemBall;

class GameplayMode : public engine::Behaviour {
 public:
  engine::Ref<engine::anim::Animator> playerAnimator;
  engine::Ref<engine::Transform> playerTransform;
  // 1-based number of the current stand (0 where a stage does not number its stands).
  int playerCurrentPosition = 0;
  // The shooter's ball item (its look goes onto the stage's balls); may be null.
  std::shared_ptr<const ItemBall> itemBall;

  int PlayerCurrentPosition() const { return playerCurrentPosition; }

  // Advances to the next stand and returns its position.
  virtual engine::Vector3 GetNextPosition(bool playerIsLeftHanded) = 0;
  // The position of the current stand.
  virtual engine::Vector3 GetCurrentPosition() = 0;
  // Turns the shooter (and the camera rig) towards the hoop at once.
  virtual void SetRotation() = 0;
  // Binds the shooter and prepares the stage.
  virtual void AcquireReference(engine::Ref<engine::Transform> shooter, engine::Ref<engine::anim::Animator> animator,
                                std::shared_ptr<const ItemBall> ball) = 0;
  // The next ball, taken out of its rack with its gravity off; null when the stage has none to give.
  virtual engine::Transform* TakeNextBall() = 0;
  // Whether the shooter must run on after this shot.
  virtual bool CheckIfPlayerCanMove() = 0;
  // The ball just released.
  virtual void OnPlayerShot(engine::Transform& currentBall) = 0;
  // Runs the shooter to its next stand, then calls back (unless time ran out on the way).
  virtual void OnPlayerStartedToMove(float movingSpeed, std::function<void()> onMovingFinished) = 0;
  // Time is up: stops any run for good.
  virtual void OnTimerDone() = 0;
};
