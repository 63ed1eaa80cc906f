#include "platform/physics/colliders/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/colliders/ColliderShape.h"

namespace engine::physics {

void BoxCollider::setSize(const Vector3& size) {
  size_ = glm::max(size, math::zero);
  MarkShapeDirty();
}

void BoxCollider::setCenter(const Vector3& center) {
  center_ = center;
  MarkShapeDirty();
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(const Vector3& scale) const {
  const Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(1e-4f));
  auto built = std::make_unique<ColliderShape>();
  auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // Bullet rounds the corners by the margin; keep it well inside thin boxes such as trigger slabs.
  box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  built->convex = box.get();
  built->shape = std::move(box);
  return built;
}

}  // namespace engine::physics
