#pragma once
// A ball: radius scaled by the largest axis of the transform's scale.

#include "platform/physics/colliders/Collider.h"

namespace engine::physics {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  float radius_ = 0.5f;
  Vector3 center_{};
};

}  // namespace engine::physics
