#pragma once
// A cloth (a hoop's net) as the state game code reads and writes: the pairs of sphere colliders that it
// collides with (each pair a capsule between two spheres, or one sphere when the second is missing).
// Headless runs do not simulate the cloth itself.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/physics/colliders/SphereCollider.h"

namespace engine::physics {

struct ClothSphereColliderPair {
  Ref<SphereCollider> first;
  Ref<SphereCollider> second;
};

class Cloth final : public Component {
 public:
  const std::vector<ClothSphereColliderPair>& sphereColliders() const { return sphereColliders_; }
  void setSphereColliders(std::vector<ClothSphereColliderPair> pairs) { sphereColliders_ = std::move(pairs); }
  // Sets one pair in place (the list grows to hold it, with empty pairs before it).
  void setSphereCollider(std::size_t index, ClothSphereColliderPair pair) {
    if (index >= sphereColliders_.size()) sphereColliders_.resize(index + 1);
    sphereColliders_[index] = std::move(pair);
  }

 private:
  std::vector<ClothSphereColliderPair> sphereColliders_;
};

}  // namespace engine::physics
