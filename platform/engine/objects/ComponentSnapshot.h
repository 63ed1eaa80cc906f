#pragma once
// The components of an object as they are at one moment, as weak handles, for calls that may add or destroy
// components while they run (messages, physics callbacks, UI events). The lists come from a pool kept between
// uses, so taking a snapshot allocates nothing once the pool has warmed up; snapshots may nest.
// Main thread only.

#include <vector>

#include "platform/engine/objects/Pooled.h"
#include "platform/engine/objects/Ref.h"

namespace engine {

class Component;
class GameObject;

class ComponentSnapshot {
 public:
  explicit ComponentSnapshot(const GameObject& object);
  ComponentSnapshot(const ComponentSnapshot&) = delete;
  ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;

  auto begin() const { return components_->begin(); }
  auto end() const { return components_->end(); }

 private:
  Pooled<std::vector<Ref<Component>>> components_;
};

}  // namespace engine
