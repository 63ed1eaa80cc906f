/*
 * Dresses the rig's shirt mesh in the item's texture or clears it, then lets the base raise the
 * matching event.
 */
#include "items/runtime/ItemShirt.h"

#include "items/dressing/CharacterSetUp.h"

void ItemShirt::ApplyItem(CharacterSetUp* target) {
  if (target)
    if (auto* renderer = target->SkinnedRendererOf(target->shirtHolder, "shirtHolder")) ApplyItem_SMR(*renderer);
  // Outside the test on purpose of order: the mesh is dressed first, and the event is raised even
  // without a target.
  ItemBase::ApplyItem(target);
}

void ItemShirt::UnapplyItem(CharacterSetUp* target) {
  if (target)
    if (auto* renderer = target->SkinnedRendererOf(target->shirtHolder, "shirtHolder")) UnapplyItem_SMR(*renderer);
  ItemBase::UnapplyItem(target);
}
