/*
 * Holds a shared collision mesh and copies its triangles, scaled, into a Bullet triangle mesh.
 * setSharedMesh lets through only null or a mesh that passes IsValid, which is why BuildShape can
 * index the vertices without checking.
 */
#include "platform/physics/colliders/MeshCollider.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/colliders/ColliderShape.h"

namespace engine::physics {

void MeshCollider::setSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
  if (mesh && !mesh->IsValid()) {
    Debug::LogError("MeshCollider: refused an invalid mesh on '" + (gameObject() ? gameObject()->name() : "") + "'");
    mesh.reset();
  }
  mesh_ = std::move(mesh);
  MarkShapeDirty();
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vector3& scale) const {
  auto built = std::make_unique<ColliderShape>();
  if (!mesh_) {
    // Without a mesh an empty shape stands in, so the result has a shape either way. `convex`
    // stays null in both cases, as neither shape is convex and can be swept.
    built->shape = std::make_unique<btEmptyShape>();
    return built;
  }
  built->mesh = std::make_unique<btTriangleMesh>();
  const auto& vertices = mesh_->vertices();
  const auto& triangles = mesh_->triangles();
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    built->mesh->addTriangle(bullet::ToBt(vertices[static_cast<std::size_t>(triangles[i])] * scale),
                             bullet::ToBt(vertices[static_cast<std::size_t>(triangles[i + 1])] * scale),
                             bullet::ToBt(vertices[static_cast<std::size_t>(triangles[i + 2])] * scale));
  }
  built->shape = std::make_unique<btBvhTriangleMeshShape>(built->mesh.get(), true);
  return built;
}

}  // namespace engine::physics
