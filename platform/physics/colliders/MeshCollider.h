#pragma once
// Triangles as a solid or a trigger, scaled per axis by the transform's scale. For static and kinematic
// geometry (a rim, a shelf): a mesh on a moving dynamic body is an obstacle for others but is not swept.

#include <memory>

#include "platform/physics/colliders/Collider.h"
#include "platform/physics/colliders/CollisionMesh.h"

namespace engine::physics {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
  // An invalid mesh is refused with an error line; the collider then touches nothing.
  void setSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
  void setMesh(CollisionMesh mesh) { setSharedMesh(std::make_shared<const CollisionMesh>(std::move(mesh))); }

 protected:
  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace engine::physics
