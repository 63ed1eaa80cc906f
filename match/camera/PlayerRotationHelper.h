#pragma once
// Turns a court stage's shooter, and optionally the camera rig, towards a target. Angles are yaw angles in
// degrees about the world's up axis; the shooter's and the rig's yaws are accumulated here, so that every turn
// is measured from where the last one left them.
//
// A turn at once (FindAngle, when the shooter is placed) and a smooth quarter-second turn (the rotation
// routine, before and after every run). While `alternatingAngle` is set the routine brings the rig's yaw back
// to 0, otherwise to the turning angle; it flips after every routine, so a run's two turns (towards the next
// stand, then towards the hoop) alternate the rig between the two.

#include <optional>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Transform.h"

class PlayerRotationHelper : public engine::Behaviour {
 public:
  // Turn the shooter.
  bool playerRotation = true;
  // Turn the camera rig.
  bool cameraRotation = true;
  // The shooter's accumulated yaw.
  float oldAngle = 0.f;
  // The camera rig's accumulated local yaw.
  float oldAngleCamera = 0.f;
  bool alternatingAngle = true;
  engine::Ref<engine::Transform> playerTransform;
  // The main camera's grandparent.
  engine::Ref<engine::Transform> cameraHolderTransform;
  // The last rotation routine started.
  engine::Coroutine playerRotate;

  // Keeps the shooter (when it turns the shooter) and the camera rig (when it turns the rig).
  void AssignReferences(engine::Ref<engine::Transform> shooter);
  // Turns the shooter to face the target at once, then settles the rig with a rotation routine on itself.
  void FindAngle(const engine::Vector3& target);
  // The rotation routine: a quarter of a second towards the target.
  engine::Routine PlayerRotateToNewPos(engine::Vector3 target);
  // Makes the rotation routine towards the target without starting it; StartSetupRoutine starts it.
  void SetupRoutine(const engine::Vector3& target);
  // Starts the routine made by SetupRoutine on the host (the one that awaits it), kept in playerRotate.
  engine::Coroutine StartSetupRoutine(engine::Behaviour& host);
  // Keeps the rig facing the target from the shooter's place (every frame of a run).
  void UpdateCameraRotation(const engine::Vector3& target);
  // Back to the angles of a fresh scene (a replayed tutorial match).
  void Tut_ResetAngles();

  // The yaw from the shooter's position towards the target, relative to the given forward: the signed angle
  // about up from (target - shooter) to that forward.
  float AngleTo(const engine::Vector3& target, const engine::Vector3& forward) const;
  // A rotation of the given yaw: forward (0, 0, 1) goes to (sin, 0, cos).
  static engine::Quaternion Yaw(float degrees);

 private:
  std::optional<engine::Routine> setupRoutine_;
};
