#pragma once
// A free follow camera: in every late frame it glides towards the point it follows (critically damped, per
// axis) while following is on, and always looks at its look-at target. Five preset spots around the court
// place it at once. Only the scene calls its operations.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

class CameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float height = 0.f;
  engine::Ref<engine::Transform> lookAtTarget;
  // Smoothing times per axis, in frames.
  float dampX = 3.f;
  float dampY = 3.f;
  float dampZ = 3.f;
  // The smoothed position.
  float currentX = 0.f;
  float currentY = 0.f;
  float currentZ = 0.f;
  // The smoothing's velocities.
  float velocityX = 0.f;
  float velocityY = 0.f;
  float velocityZ = 0.f;
  engine::Ref<engine::Transform> thisTransform;
  bool followActive = false;
  // The point followed.
  engine::Vector3 targetCamera{};

  // Follows from where the camera is now: 8 ahead of it, at the target's height less `height`.
  void RefreshCoords();
  // Stops following and places the camera there.
  void SetPosition(const engine::Vector3& position);
  void SetRotation(const engine::Quaternion& rotation);
  // The fixed spots of the tuning (MatchTuning::cameraSpots), one to five.
  void SetPosition1();
  void SetPosition2();
  void SetPosition3();
  void SetPosition4();
  void SetPosition5();

 protected:
  void Awake() override;
  void LateUpdate() override;
};
