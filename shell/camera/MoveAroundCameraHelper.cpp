/*
 * Start fixes the two ends of the sway in world space from the camera's first position, and Update
 * moves between them, turning round whenever t reaches 1.
 */
#include "shell/camera/MoveAroundCameraHelper.h"

#include "platform/engine/time/Time.h"

void MoveAroundCameraHelper::Start() {
  initialPos = transform()->position();
  const engine::Vector3 right = transform()->right();
  farLeftPos = initialPos - right * kHalfWidth;
  farRightPos = initialPos + right * kHalfWidth;
  if (!lookAtTarget) enableLookAt = false;
  timeOffsetOriginalValue = timeOffsetMultiplier;
  ResetToInitialValues();
}

void MoveAroundCameraHelper::ResetToInitialValues() {
  startPos = initialPos;
  targetPos = moveLeft ? farLeftPos : farRightPos;
  t = 0.f;
  animCurveStage = 0.f;
  // From the middle the swing is half as long: it runs at twice the speed.
  timeOffsetMultiplier = 2.f * timeOffsetOriginalValue;
}

void MoveAroundCameraHelper::Update() {
  if (!enableMove) {
    if (!valuesResetToDefault) {
      ResetToInitialValues();
      valuesResetToDefault = true;
    }
    return;
  }
  // Clearing the flag arms one new reset for the next time the sway is switched off.
  valuesResetToDefault = false;
  if (enableLookAt && lookAtTarget) transform()->LookAt(lookAtTarget->position());
  if (t < 1.f) {
    animCurveStage = animationCurve.Evaluate(t);
    transform()->setPosition(engine::math::Lerp(startPos, targetPos, animCurveStage));
    // With a multiplier of 0.1 a full swing takes 10 s, and the first one, at 0.2, takes 5 s.
    t += engine::Time::deltaTime() * timeOffsetMultiplier;
    return;
  }
  moveLeft = !moveLeft;
  // The last step may stop just short of the target, so the next swing starts from the actual
  // position to avoid a jump.
  startPos = transform()->position();
  targetPos = moveLeft ? farLeftPos : farRightPos;
  timeOffsetMultiplier = timeOffsetOriginalValue;
  t = 0.f;
}
