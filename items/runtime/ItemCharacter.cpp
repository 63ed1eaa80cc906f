/*
 * Swaps the body under a holder for the one spawned from the item's template. The spawning goes
 * through ApplyItem_Template, which calls ApplyItem itself to raise the event; ApplyItem alone
 * spawns nothing.
 */
#include "items/runtime/ItemCharacter.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Debug.h"

void ItemCharacter::ApplyItem(CharacterSetUp* target) {
  engine::Debug::Log("Uuuu! mnogo sam jak sad, imam ItemCharacter!");
  ItemBase::ApplyItem(target);
}

engine::GameObject* ItemCharacter::ApplyItem_Template(engine::Transform& target,
                                                      const std::function<void(engine::GameObject*)>& onInstantiate) {
  // Only the first child is replaced; further children stay. It goes before the template is
  // tested, so a failed spawn leaves the holder without its old body.
  if (target.childCount() > 0) engine::DestroyImmediate(target.GetChild(0)->gameObject());
  // Both the optional and the template inside it must be set.
  engine::GameObject* spawned =
      itemTemplate && *itemTemplate ? engine::Instantiate(*itemTemplate, &target) : nullptr;
  if (!spawned) {
    engine::Debug::LogError("ItemCharacter " + itemData->ItemID() + ": no template; nothing is spawned under " +
                            target.gameObject()->name());
    return nullptr;
  }
  // The base does not use the target, so null is enough here. Listeners of OnApply run before
  // onInstantiate receives the body.
  ApplyItem(nullptr);
  if (onInstantiate) onInstantiate(spawned);
  return spawned;
}
