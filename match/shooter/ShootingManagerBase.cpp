/*
 * Keeps the shared ball material's texture across a scene: enabling stores it and disabling puts
 * it back, so a skin set in between does not outlast the scene. The rack queries go through
 * RackChild, which turns a missing rack or child into null.
 */
#include "match/shooter/ShootingManagerBase.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/physics/Rigidbody.h"

void ShootingManagerBase::OnEnable() {
  if (regularBallMaterial) originalTexture = regularBallMaterial->mainTexture();
}

void ShootingManagerBase::OnDisable() {
  if (regularBallMaterial) regularBallMaterial->setMainTexture(originalTexture);
}

engine::Transform* ShootingManagerBase::RackChild(int rack, int child) const {
  if (rack < 0 || rack >= static_cast<int>(racks.size()) || !racks[static_cast<std::size_t>(rack)]) return nullptr;
  engine::Transform* holder = racks[static_cast<std::size_t>(rack)].get();
  return child < holder->childCount() ? holder->GetChild(child) : nullptr;
}

engine::Transform* ShootingManagerBase::GetBallPosition() const {
  engine::Transform* balls = RackChild(currentPosition, 0);
  return balls && balls->childCount() > 0 ? balls->GetChild(0) : nullptr;
}

engine::Transform* ShootingManagerBase::GetBall() const {
  engine::Transform* ball = GetBallPosition();
  if (!ball) return nullptr;
  if (auto* body = ball->gameObject()->GetComponent<engine::physics::Rigidbody>()) body->setUseGravity(false);
  // Once unparented, the ball no longer counts among the rack's children, so the next call finds
  // the following ball as child 0.
  ball->SetParent(nullptr, true);
  return ball;
}

bool ShootingManagerBase::IncreasePosition() {
  // The position also moves past the last rack: with 5 racks, going from 4 to 5 returns false, and
  // the queries on the current rack then give null.
  currentPosition += 1;
  return currentPosition < static_cast<int>(racks.size());
}

engine::Transform* ShootingManagerBase::GetPlayerPositionAndRotation() const { return RackChild(currentPosition, 2); }

engine::Transform* ShootingManagerBase::GetPlayerPositionAndRotationOnIndex(int index) const {
  return RackChild(index, 2);
}

engine::Transform* ShootingManagerBase::GetCameraPositionAndRotation() const { return RackChild(currentPosition, 3); }
