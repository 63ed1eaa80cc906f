/*
 * Fills a pooled list with weak handles to the object's components, in their order.
 */
#include "platform/engine/objects/ComponentSnapshot.h"

#include "platform/engine/objects/GameObject.h"

namespace engine {

ComponentSnapshot::ComponentSnapshot(const GameObject& object) {
  for (const auto& component : object.components()) components_->emplace_back(component.get());
}

}  // namespace engine
