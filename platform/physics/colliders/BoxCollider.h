#pragma once
// A box of the given size, scaled per axis by the transform's scale.

#include "platform/physics/colliders/Collider.h"

namespace engine::physics {

class BoxCollider : public Collider {
 public:
  const Vector3& size() const { return size_; }
  void setSize(const Vector3& size);
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 size_{1.f, 1.f, 1.f};
  Vector3 center_{};
};

}  // namespace engine::physics
