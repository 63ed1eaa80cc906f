/*
 * Moves the camera smoothly to a stored goal and keeps it turned to a target. RefreshCoords takes
 * the current pose and works out the goal; LateUpdate then closes in on that fixed point without
 * recomputing it. Aiming works with following on or off.
 */
#include "match/camera/CameraController.h"

#include <limits>

#include "match/MatchTuning.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

namespace {
// How far ahead of the camera the followed point lies.
constexpr float kLookAhead = 8.f;
}  // namespace

void CameraController::Awake() {
  thisTransform = transform();
  const engine::Vector3 position = thisTransform->position();
  currentX = position.x;
  currentY = position.y;
  currentZ = position.z;
  if (engine::Transform* first = transform()->GetChild(0)) first->gameObject()->SetActive(true);
}

void CameraController::LateUpdate() {
  if (followActive) {
    const float dt = engine::Time::deltaTime();
    constexpr float unlimited = std::numeric_limits<float>::infinity();
    // The smoothing time is in frames: a damp of 10 at 0.02 s gives 0.2 s. The velocity carries
    // over between calls.
    currentX = engine::math::SmoothDamp(currentX, targetCamera.x, velocityX, dampX * dt, unlimited, dt);
    currentY = engine::math::SmoothDamp(currentY, targetCamera.y, velocityY, dampY * dt, unlimited, dt);
    currentZ = engine::math::SmoothDamp(currentZ, targetCamera.z, velocityZ, dampZ * dt, unlimited, dt);
    transform()->setPosition({currentX, currentY, currentZ});
  }
  // Comes after the move, so the aim fits the new position.
  if (lookAtTarget) transform()->LookAt(lookAtTarget->position());
}

void CameraController::RefreshCoords() {
  const engine::Vector3 position = transform()->position();
  currentX = position.x;
  currentY = position.y;
  currentZ = position.z;
  const engine::Vector3 forward = transform()->forward();
  const float targetY = target ? target->position().y : 0.f;
  // From (0, 3, 0) facing +z, with target height 2 and height 1, the goal is (0, 4, 8).
  targetCamera = position + engine::Vector3(forward.x * kLookAhead, targetY - height, forward.z * kLookAhead);
}

void CameraController::SetPosition(const engine::Vector3& position) {
  // If following stayed on, LateUpdate would overwrite the placement from the current coordinates,
  // which aren't updated here.
  followActive = false;
  transform()->setPosition(position);
}

void CameraController::SetRotation(const engine::Quaternion& rotation) { transform()->setRotation(rotation); }

// Spots count from 1 in the names and from 0 in the table, which needs five entries.
void CameraController::SetPosition1() { SetPosition(MatchTuning::Get().cameraSpots[0]); }
void CameraController::SetPosition2() { SetPosition(MatchTuning::Get().cameraSpots[1]); }
void CameraController::SetPosition3() { SetPosition(MatchTuning::Get().cameraSpots[2]); }
void CameraController::SetPosition4() { SetPosition(MatchTuning::Get().cameraSpots[3]); }
void CameraController::SetPosition5() { SetPosition(MatchTuning::Get().cameraSpots[4]); }
