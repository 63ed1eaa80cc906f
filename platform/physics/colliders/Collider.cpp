/*
 * Ties a collider to the physics world: enabling adds it to the current world, while disabling and
 * destruction remove it from the world it still belongs to, if any.
 */
#include "platform/physics/colliders/Collider.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/physics/colliders/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object, so a body there wins over one on a parent.
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
  return nullptr;
}

void Collider::setBounciness(float value) { bounciness_ = std::clamp(value, 0.f, 1.f); }
void Collider::setFriction(float value) { friction_ = std::max(0.f, value); }

void Collider::OnEnable() { PhysicsWorld::Current().Add(this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

}  // namespace engine::physics
