/*
 * Fills the snapshot's list with the object's components, in order, as raw pointers.
 */
#include "platform/engine/ComponentSnapshot.h"

#include "platform/engine/GameObject.h"

namespace engine {

ComponentSnapshot::ComponentSnapshot(const GameObject& object) {
  for (const auto& component : object.components()) components_->emplace_back(component.get());
}

}  // namespace engine
