/*
 * Turns the shooter and the camera rig by keeping a running yaw for each and writing rotations
 * built from it, rather than adding to the transform. AssignReferences has to come first, since
 * without a shooter the measured angle is 0. Turns run either at once or through one coroutine,
 * which can be prepared early and started later on another behaviour.
 */
#include "match/camera/PlayerRotationHelper.h"

#include "platform/engine/time/Time.h"
#include "platform/render/Camera.h"

namespace {
// The rotation routine advances by this many times the frame time: a quarter of a second in all.
constexpr float kTurnRate = 4.f;
}  // namespace

engine::Quaternion PlayerRotationHelper::Yaw(float degrees) {
  return engine::math::AngleAxis(degrees, engine::math::up);
}

// With yaw 0 and the target along +x, the angle from (1, 0, 0) to (0, 0, 1) is -90; callers
// subtract it, and yaw 90 faces +x.
float PlayerRotationHelper::AngleTo(const engine::Vector3& target, const engine::Vector3& forward) const {
  if (!playerTransform) return 0.f;
  return engine::math::SignedAngle(target - playerTransform->position(), forward, engine::math::up);
}

void PlayerRotationHelper::AssignReferences(engine::Ref<engine::Transform> shooter) {
  if (playerRotation) playerTransform = std::move(shooter);
  if (cameraRotation) {
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* mount = camera ? camera->transform()->parent() : nullptr;
    cameraHolderTransform = mount ? mount->parent() : nullptr;
  }
}

void PlayerRotationHelper::FindAngle(const engine::Vector3& target) {
  if (playerTransform) {
    const float a = AngleTo(target, playerTransform->forward());
    playerTransform->setRotation(Yaw(oldAngle - a));
    oldAngle -= a;
  }
  // The shooter already faces the target here, so the routine measures about 0 for it and in
  // effect moves only the rig.
  playerRotate = StartCoroutine(PlayerRotateToNewPos(target));
}

// The target is taken by value because the coroutine outlives the caller's argument.
engine::Routine PlayerRotationHelper::PlayerRotateToNewPos(engine::Vector3 target) {
  if (!playerRotation && !cameraRotation) co_return;
  const float a = playerTransform ? AngleTo(target, playerTransform->forward()) : 0.f;
  const float startAngle = oldAngle;
  const float newAngle = oldAngle - a;
  const float startAngleCamera = oldAngleCamera;
  const float newAngleCamera = alternatingAngle ? 0.f : a;
  float t = 0.f;
  while (t < 1.f) {
    if (playerRotation && playerTransform) {
      playerTransform->setLocalRotation(Yaw(engine::math::Lerp(startAngle, newAngle, t)));
    }
    if (cameraRotation && cameraHolderTransform) {
      cameraHolderTransform->setLocalRotation(Yaw(engine::math::LerpAngle(startAngleCamera, newAngleCamera, t)));
    }
    co_await engine::NextFrame{};
    // At 60 frames a second t grows by 4/60, so the turn takes about 15 frames.
    t += kTurnRate * engine::Time::deltaTime();
  }
  // The loop stops short of t = 1, so the exact end yaw is written here and becomes the start of
  // the next turn.
  if (playerRotation) {
    if (playerTransform) playerTransform->setLocalRotation(Yaw(newAngle));
    oldAngle = newAngle;
  }
  if (cameraRotation) {
    if (cameraHolderTransform) cameraHolderTransform->setLocalRotation(Yaw(newAngleCamera));
    oldAngleCamera = newAngleCamera;
  }
  alternatingAngle = !alternatingAngle;
}

void PlayerRotationHelper::SetupRoutine(const engine::Vector3& target) {
  setupRoutine_.emplace(PlayerRotateToNewPos(target));
}

engine::Coroutine PlayerRotationHelper::StartSetupRoutine(engine::Behaviour& host) {
  if (!setupRoutine_) return {};
  // The routine is moved out and the slot emptied, so one setup starts at most one turn.
  engine::Routine routine = std::move(*setupRoutine_);
  setupRoutine_.reset();
  playerRotate = host.StartCoroutine(std::move(routine));
  return playerRotate;
}

void PlayerRotationHelper::UpdateCameraRotation(const engine::Vector3& target) {
  if (!cameraRotation || !cameraHolderTransform) return;
  const float a = AngleTo(target, cameraHolderTransform->forward());
  cameraHolderTransform->setLocalRotation(Yaw(oldAngleCamera - a));
  oldAngleCamera -= a;
}

void PlayerRotationHelper::Tut_ResetAngles() {
  oldAngle = 0.f;
  oldAngleCamera = 0.f;
  alternatingAngle = true;
}
