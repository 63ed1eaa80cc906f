#pragma once
// A cloth (a hoop's net) as the state game code reads and writes: the pairs of sphere colliders that it
// collides with (each pair a capsule between two spheres, or one sphere when the second is missing).
// Headless runs do not simulate the cloth itself.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/SphereCollider.h"

namespace engine::physics {

struct ClothSphereColliderPair {
  Ref<SphereCollider> first;
  Ref<SphereCollider> second;
};

class Cloth final : public Component {
 public:
  const std::vector<ClothSphereColliderPair>& sphereColliders() const { return sphereColliders_; }
  void setSphereColliders(std::vector<ClothSphereColliderPair> pairs) { sphereColliders_ = std::move(pairs); }

 private:
  std::vector<ClothSphereColliderPair> sphereColliders_;
};

}  // namespace engine::physics
