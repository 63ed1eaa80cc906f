/*
 * Hands the static physics calls of game code on to the world of the current engine. Each static
 * call looks that world up afresh, so no setting is kept here and a value set belongs to the world
 * that was current at the time. The accessors of a ray hit derive body and transform from the
 * collider on demand.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/physics/colliders/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine::physics {

// A hit that was not filled in has no collider and gives null.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::setGravity(const Vector3& gravity) { PhysicsWorld::Current().setGravity(gravity); }
float Physics::bounceThreshold() { return PhysicsWorld::Current().bounceThreshold(); }
void Physics::setBounceThreshold(float speed) { PhysicsWorld::Current().setBounceThreshold(speed); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Current().layers().SetIgnore(layer1, layer2, ignore);
}

// Collide answers the opposite question, so its result is turned round.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return !PhysicsWorld::Current().layers().Collide(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask, bool hitTriggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

}  // namespace engine::physics
