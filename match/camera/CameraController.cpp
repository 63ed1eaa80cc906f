#include "match/camera/CameraController.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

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
    currentX = engine::math::SmoothDamp(currentX, targetCamera.x, velocityX, dampX * dt, unlimited, dt);
    currentY = engine::math::SmoothDamp(currentY, targetCamera.y, velocityY, dampY * dt, unlimited, dt);
    currentZ = engine::math::SmoothDamp(currentZ, targetCamera.z, velocityZ, dampZ * dt, unlimited, dt);
    transform()->setPosition({currentX, currentY, currentZ});
  }
  if (lookAtTarget) transform()->LookAt(lookAtTarget->position());
}

void CameraController::RefreshCoords() {
  const engine::Vector3 position = transform()->position();
  currentX = position.x;
  currentY = position.y;
  currentZ = position.z;
  const engine::Vector3 forward = transform()->forward();
  const float targetY = target ? target->position().y : 0.f;
  targetCamera = position + engine::Vector3(forward.x * kLookAhead, targetY - height, forward.z * kLookAhead);
}

void CameraController::SetPosition(const engine::Vector3& position) {
  followActive = false;
  transform()->setPosition(position);
}

void CameraController::SetRotation(const engine::Quaternion& rotation) { transform()->setRotation(rotation); }

void CameraController::SetPosition1() { SetPosition({-10.702f, 2.58f, 12.433f}); }
void CameraController::SetPosition2() { SetPosition({-8.554584f, 2.58f, 5.59199f}); }
void CameraController::SetPosition3() { SetPosition({0.f, 2.58f, 1.608f}); }
void CameraController::SetPosition4() { SetPosition({9.002816f, 2.58f, 6.292661f}); }
void CameraController::SetPosition5() { SetPosition({10.72f, 2.58f, 12.41f}); }
