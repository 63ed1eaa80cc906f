#pragma once
// Triangles for a mesh collider: vertices in the collider's own space and three indices per triangle.

#include <vector>

#include "platform/engine/Math.h"

namespace engine::physics {

class CollisionMesh {
 public:
  CollisionMesh() = default;
  CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  // A ring lying in the XZ plane around the origin (a hoop's rim): tube radius `minorRadius` around the
  // circle of radius `majorRadius`.
  static CollisionMesh Torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 8);
  // A box of the given size centred on the origin.
  static CollisionMesh Box(const Vector3& size);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  // Whole triangles whose indices all name a vertex.
  bool IsValid() const;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine::physics
