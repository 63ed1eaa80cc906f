/*
 * Keeps a capsule's dimensions and turns them, with the transform's scale, into a Bullet capsule
 * along the chosen axis. The setters clamp what has a range and mark the shape dirty, so a change
 * takes effect in the next shape built.
 */
#include "platform/physics/colliders/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/colliders/ColliderShape.h"

namespace engine::physics {

void CapsuleCollider::setRadius(float radius) {
  radius_ = std::max(0.f, radius);
  MarkShapeDirty();
}

void CapsuleCollider::setHeight(float height) {
  height_ = std::max(0.f, height);
  MarkShapeDirty();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  MarkShapeDirty();
}

void CapsuleCollider::setCenter(const Vector3& center) {
  center_ = center;
  MarkShapeDirty();
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
  const Vector3 s = glm::abs(scale);
  const float along = s[direction_];
  const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
  const float radius = std::max(1e-4f, radius_ * across);
  // Bullet's capsule height leaves out the caps, so both radii come off: height 2 and radius 0.5
  // at scale 1 give 1. A height below the diameter gives 0, a plain ball.
  const float straight = std::max(0.f, height_ * along - 2.f * radius);
  auto built = std::make_unique<ColliderShape>();
  std::unique_ptr<btCapsuleShape> capsule;
  if (direction_ == 0) {
    capsule = std::make_unique<btCapsuleShapeX>(radius, straight);
  } else if (direction_ == 2) {
    capsule = std::make_unique<btCapsuleShapeZ>(radius, straight);
  } else {
    capsule = std::make_unique<btCapsuleShape>(radius, straight);
  }
  built->convex = capsule.get();
  built->shape = std::move(capsule);
  return built;
}

}  // namespace engine::physics
