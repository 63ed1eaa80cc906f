#pragma once
// Internal: the Bullet shape a collider builds for its current size and scale.

#include <memory>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

struct ColliderShape {
  std::unique_ptr<btTriangleMesh> mesh;  // declared first so that it outlives the shape that reads it
  std::unique_ptr<btCollisionShape> shape;
  btConvexShape* convex = nullptr;  // the same shape when it can be swept
};

}  // namespace engine::physics
