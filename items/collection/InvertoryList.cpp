/*
 * Keeps the line-ups and swaps items in the one that currentSlot names. Lookups go through
 * IsInitialized first, so a slot outside the list gives null instead of a bad index. Equipping
 * takes the old item of the category off before the new one is appended and applied.
 */
#include "items/collection/InvertoryList.h"

#include "items/runtime/ItemBase.h"
#include "platform/engine/runtime/Debug.h"

void InvertoryList::Initialize() {
  invertories.clear();
  currentSlot = 0;
}

bool InvertoryList::IsInitialized() const {
  return currentSlot >= 0 && currentSlot < static_cast<int>(invertories.size());
}

Invertory* InvertoryList::GetCurrentInvertory() {
  return IsInitialized() ? &invertories[static_cast<std::size_t>(currentSlot)] : nullptr;
}

const Invertory* InvertoryList::GetCurrentInvertory() const {
  return IsInitialized() ? &invertories[static_cast<std::size_t>(currentSlot)] : nullptr;
}

// A valid index is not enough: with three line-ups and currentSlot 3, index 0 still gives null.
Invertory* InvertoryList::GetInvertoryAt(int index) {
  if (!IsInitialized() || index < 0 || index >= static_cast<int>(invertories.size())) return nullptr;
  return &invertories[static_cast<std::size_t>(index)];
}

// Growing the vector may move the line-ups, so pointers from the getters must not be kept across
// this call.
void InvertoryList::AddInvertory(const std::string& name) { invertories.emplace_back(name); }

void InvertoryList::AddItemToCurrentInvertory(const std::shared_ptr<ItemBase>& given, CharacterSetUp* target) {
  const std::shared_ptr<ItemBase> item = given;  // the caller's pointer may be the entry about to be removed
  if (!item) {
    engine::Debug::LogError("InvertoryList: no item to equip");
    return;
  }
  // An empty list starts over; line-ups that exist are never dropped for a current slot that names none.
  if (!IsInitialized() && invertories.empty()) Initialize();
  Invertory* current = GetCurrentInvertory();
  if (!current) {
    engine::Debug::LogError("InvertoryList: no line-up to equip " + item->ItemData()->ItemID() + " in");
    return;
  }
  // Must come before the append, or the backward search would find and remove the new item itself.
  ChechForEquippedItemAndRemove(*item, *current, target);
  current->equippedItems.push_back(item);
  if (target) item->ApplyItem(target);
}

void InvertoryList::ChechForEquippedItemAndRemove(const ItemBase& item, Invertory& lineUp, CharacterSetUp* target) {
  auto& items = lineUp.equippedItems;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!*it || (*it)->Category() != item.Category()) continue;
    if (target) (*it)->UnapplyItem(target);
    // A reverse iterator's base lies one element further on: for the match at index 2, it.base()
    // is index 3 and next(it).base() is index 2.
    items.erase(std::next(it).base());
    return;
  }
}
