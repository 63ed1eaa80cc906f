#pragma once
// The runtime item of category Characters: its template is the character's body, spawned under a holder.

#include <functional>

#include "items/runtime/ItemBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ItemCharacter : public ItemBase {
 public:
  using ItemBase::ItemBase;

  // Kept with the item; nothing raises it.
  EventCustomizationItem OnReApply;

  void ApplyItem(CharacterSetUp* target) override;
  // Destroys the target's first child at once, spawns the template under the target, raises OnApply and hands
  // the spawned object to onInstantiate. Without a template the old child is still gone, nothing is spawned,
  // an error line says so and neither OnApply nor onInstantiate is called. Answers the spawned object or null.
  engine::GameObject* ApplyItem_Template(engine::Transform& target,
                                         const std::function<void(engine::GameObject*)>& onInstantiate);
};
