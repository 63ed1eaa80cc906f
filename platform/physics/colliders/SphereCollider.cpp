/*
 * Keeps a ball's radius and centre and builds a Bullet sphere from the radius alone; the centre is
 * handed on through shapeCenter.
 */
#include "platform/physics/colliders/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/colliders/ColliderShape.h"

namespace engine::physics {

void SphereCollider::setRadius(float radius) {
  radius_ = std::max(0.f, radius);
  MarkShapeDirty();
}

void SphereCollider::setCenter(const Vector3& center) {
  center_ = center;
  MarkShapeDirty();
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(const Vector3& scale) const {
  // A Bullet sphere has a single radius, so uneven scale can't be followed: radius 0.5 at scale
  // (1, -3, 2) gives 1.5.
  const float factor = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  auto built = std::make_unique<ColliderShape>();
  auto sphere = std::make_unique<btSphereShape>(std::max(1e-4f, radius_ * factor));
  built->convex = sphere.get();
  built->shape = std::move(sphere);
  return built;
}

}  // namespace engine::physics
