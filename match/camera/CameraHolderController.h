#pragma once
// Mounts the camera rig on its target object when the match starts: the rig goes 2.5 above the target, the
// camera (the rig's child 0's child 0) sits at (0, height, distance) in it, and the rig then rides on the target.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

class CameraHolderController : public engine::Behaviour {
 public:
  // How far above the target the rig is mounted.
  static constexpr float kMountHeight = 2.5f;

  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> lookAtTarget;
  float height = 0.f;
  float distance = 0.f;
  engine::Ref<engine::Transform> thisTransform;
  engine::Ref<engine::Transform> cameraTransform;

 protected:
  void Awake() override;
  void Start() override;
};
