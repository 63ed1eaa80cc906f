/*
 * Mounts the camera rig on its target once at start, taking the references cached in Awake and the
 * offsets from the scene.
 */
#include "match/camera/CameraHolderController.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"

void CameraHolderController::Awake() {
  thisTransform = transform();
  if (transform()->childCount() > 0) cameraTransform = transform()->GetChild(0)->GetChild(0);
}

void CameraHolderController::Start() {
  if (!target) {
    engine::Debug::LogError("CameraHolderController on '" + gameObject()->name() + "' has no target to mount on");
    return;
  }
  thisTransform->setPosition(target->position() + engine::Vector3(0.f, kMountHeight, 0.f));
  if (lookAtTarget) thisTransform->LookAt(lookAtTarget->position());
  if (cameraTransform) cameraTransform->setLocalPosition({0.f, height, distance});
  // The world pose is kept while parenting, so the mount height survives; the rig then takes the
  // target's own heading.
  thisTransform->SetParent(target, true);
  thisTransform->setLocalRotation(engine::math::Identity());
}
