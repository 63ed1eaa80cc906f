/*
 * Applying a booster changes nothing on the rig; it logs a line and the base raises OnApply.
 */
#include "items/runtime/ItemBooster.h"

#include "platform/engine/runtime/Debug.h"

void ItemBooster::ApplyItem(CharacterSetUp* target) {
  engine::Debug::Log("Uuuu! mnogo sam jak sad, imam buster!");
  ItemBase::ApplyItem(target);
}
