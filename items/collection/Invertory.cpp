/*
 * Finds and applies a line-up's items in list order, skipping null entries; if a category occurs
 * twice, the lookup returns the earlier item.
 */
#include "items/collection/Invertory.h"

#include "items/runtime/ItemBase.h"

ItemBase* Invertory::ItemOfCategory(CategoryName category) const {
  for (const auto& item : equippedItems)
    if (item && item->Category() == category) return item.get();
  return nullptr;
}

void Invertory::EquipItems(CharacterSetUp* rig) const {
  for (const auto& item : equippedItems)
    if (item && item->Category() != CategoryName::Characters) item->ApplyItem(rig);
}
