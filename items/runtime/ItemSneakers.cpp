/*
 * Dresses the rig's sneakers mesh in the item's texture, then lets the base raise OnApply, even
 * without a target.
 */
#include "items/runtime/ItemSneakers.h"

#include "items/dressing/CharacterSetUp.h"

void ItemSneakers::ApplyItem(CharacterSetUp* target) {
  if (target)
    if (auto* renderer = target->SkinnedRendererOf(target->sneakersHolder, "sneakersHolder"))
      ApplyItem_SMR(*renderer);
  ItemBase::ApplyItem(target);
}
