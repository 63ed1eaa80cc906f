/*
 * Holds the triangles of mesh colliders, given as arrays or generated as a torus or a box, and
 * checks them. The constructor takes its arrays unchecked, so IsValid must be asked before the
 * indices are used to reach vertices.
 */
#include "platform/physics/colliders/CollisionMesh.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)) {}

CollisionMesh CollisionMesh::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  majorSegments = std::max(3, majorSegments);
  minorSegments = std::max(3, minorSegments);
  constexpr double kTwoPi = 6.283185307179586;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  vertices.reserve(static_cast<std::size_t>(majorSegments * minorSegments));
  for (int i = 0; i < majorSegments; ++i) {
    const double u = kTwoPi * i / majorSegments;
    for (int j = 0; j < minorSegments; ++j) {
      const double v = kTwoPi * j / minorSegments;
      const double ring = majorRadius + minorRadius * std::cos(v);
      vertices.emplace_back(static_cast<float>(ring * std::sin(u)), static_cast<float>(minorRadius * std::sin(v)),
                            static_cast<float>(ring * std::cos(u)));
    }
  }
  // Wraps both indices so that the last segment joins the first without duplicate vertices: with
  // 32 by 8 segments, index(31, 7) is 255 and index(32, 8) is 0 again.
  auto index = [&](int i, int j) { return (i % majorSegments) * minorSegments + (j % minorSegments); };
  for (int i = 0; i < majorSegments; ++i) {
    for (int j = 0; j < minorSegments; ++j) {
      const int a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
      triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
  }
  return {std::move(vertices), std::move(triangles)};
}

CollisionMesh CollisionMesh::Box(const Vector3& size) {
  const Vector3 h = size * 0.5f;
  std::vector<Vector3> vertices;
  // The bits of i pick the signs, bit 0 for x, bit 1 for y and bit 2 for z, so corner 5 is (h.x,
  // -h.y, h.z). The triangle table below depends on this order.
  for (int i = 0; i < 8; ++i)
    vertices.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  std::vector<int> triangles = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  return {std::move(vertices), std::move(triangles)};
}

bool CollisionMesh::IsValid() const {
  // An empty list fails too, so a default-constructed mesh is not valid.
  if (triangles_.empty() || triangles_.size() % 3 != 0) return false;
  const int count = static_cast<int>(vertices_.size());
  return std::all_of(triangles_.begin(), triangles_.end(), [count](int i) { return i >= 0 && i < count; });
}

}  // namespace engine::physics
