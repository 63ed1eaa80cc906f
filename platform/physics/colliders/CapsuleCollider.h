#pragma once
// A capsule: `height` is the whole length, caps included, along the axis `direction` (0 x, 1 y, 2 z).

#include "platform/physics/colliders/Collider.h"

namespace engine::physics {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  void setDirection(int axis);
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
  Vector3 center_{};
};

}  // namespace engine::physics
