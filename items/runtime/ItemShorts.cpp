/*
 * Dresses the rig's shorts mesh in the item's texture, then lets the base raise OnApply, with or
 * without a target.
 */
#include "items/runtime/ItemShorts.h"

#include "items/dressing/CharacterSetUp.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"

void ItemShorts::ApplyItem(CharacterSetUp* target) {
  // The name is read only from a target that exists; otherwise the line says "null".
  engine::Debug::Log("called ApplyItem(CharacterSetUp target) " + (target ? target->gameObject()->name() : "null"));
  if (target)
    if (auto* renderer = target->SkinnedRendererOf(target->shortsHolder, "shortsHolder")) ApplyItem_SMR(*renderer);
  ItemBase::ApplyItem(target);
}
