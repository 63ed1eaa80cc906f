#pragma once
// What the two court stages share: the hoop the shooter faces, the facing helper on the same object, and the
// run to the next stand. A run turns the shooter towards the stand (awaited), moves it there in x and z over
// distance / 5.5 / speed seconds with the camera rig following, snaps it onto the stand ("FinishSwitchPos"),
// turns it back to the hoop (awaited), lets the stage finish its part and calls back. Time-up ends any run for
// good: the shooter stays where it was, with no callback.

#include <functional>

#include "match/stage/GameplayMode.h"
#include "platform/engine/time/Routine.h"

class PlayerRotationHelper;

class RunningStage : public GameplayMode {
 public:
  // Running speed 1 covers this distance per second.
  static constexpr float kRunningDistancePerSecond = 5.5f;

  engine::Ref<engine::Transform> targetHoop;
  engine::Ref<PlayerRotationHelper> playerRotationHelper;
  float currentDistance = 0.f;
  engine::Coroutine playerMove;
  // The hoop's x and z at the shooter's height.
  engine::Vector3 hoopPositionToLookAt{};
  // False after time-up.
  bool canRun = true;

  void SetRotation() override;
  void OnTimerDone() override;

 protected:
  // The hoop point to face, and the facing helper given the shooter.
  void FaceHoopFromShooter();
  // Starts the run to the stand (at the shooter's own height).
  void RunTo(const engine::Vector3& stand, float movingSpeed, std::function<void()> onMovingFinished);
  // Turns the shooter towards the target with a rotation routine run on this stage.
  virtual engine::Coroutine StartRotation(const engine::Vector3& target) = 0;
  // The character's state while running.
  virtual const char* RunState() const = 0;
  // The stage's own part once the shooter faces the hoop again, before the callback.
  virtual void OnArrived() {}

 private:
  engine::Routine PlayerMove(engine::Vector3 target, float movingSpeed, std::function<void()> onMovingFinished);
};
