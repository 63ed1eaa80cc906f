#pragma once
// The slow side-to-side sway of a camera: it swings between half a world unit to its left and to its right,
// eased by a curve, optionally keeping its eye on a target. The first swing after a reset starts from where the
// camera was placed and reaches the far side in half the time of a full swing. Switched off, it resets once;
// the camera stays where it is until the next swing starts again from its first place.
//
// Scene set-up: enableMove, enableLookAt and lookAtTarget, timeOffsetMultiplier (swings per second),
// animationCurve (over 0 to 1), moveLeft (the first swing's direction).

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

class MoveAroundCameraHelper : public engine::Behaviour {
 public:
  static constexpr float kHalfWidth = 0.5f;

  bool enableMove = true;
  bool enableLookAt = false;
  engine::Ref<engine::Transform> lookAtTarget;
  float timeOffsetMultiplier = 0.1f;
  float timeOffsetOriginalValue = 0.1f;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  bool moveLeft = false;

  float t = 0.f;
  float animCurveStage = 0.f;
  engine::Vector3 farLeftPos{0.f, 0.f, 0.f};
  engine::Vector3 farRightPos{0.f, 0.f, 0.f};
  engine::Vector3 initialPos{0.f, 0.f, 0.f};
  engine::Vector3 startPos{0.f, 0.f, 0.f};
  engine::Vector3 targetPos{0.f, 0.f, 0.f};
  bool valuesResetToDefault = false;

  void ResetToInitialValues();

 protected:
  void Start() override;
  void Update() override;
};
