#pragma once
// A runtime item: a catalogue record together with what dresses a character in it. One per item id for the
// whole process, shared by the player's line-ups, the opponent's line-up and every preview, so its events are
// shared too. The subclass is picked by the record's category; a line-up holds at most one item of each.
//
// Applying or taking off an item raises OnApply or OnUnapply with the record and then detaches every listener:
// a listener hears one raise only and attaches again to hear the next.

#include <memory>

#include "items/model/CategoryName.h"
#include "items/model/CustomizationItem.h"
#include "platform/engine/Event.h"

class CharacterSetUp;

class ItemBase {
 public:
  using EventCustomizationItem = engine::Event<CustomizationItem&>;

  explicit ItemBase(std::shared_ptr<CustomizationItem> record);
  virtual ~ItemBase() = default;
  ItemBase(const ItemBase&) = delete;
  ItemBase& operator=(const ItemBase&) = delete;

  // The live catalogue record (level, copies, skills).
  const std::shared_ptr<CustomizationItem>& ItemData() const { return itemData; }
  // The runtime class of the item: its record's category.
  CategoryName Category() const { return itemData->itemCategory; }

  // Raises OnApply (OnUnapply) with the record, then detaches every listener of it. The target may be none.
  virtual void ApplyItem(CharacterSetUp* target);
  virtual void UnapplyItem(CharacterSetUp* target);

  EventCustomizationItem OnApply;
  EventCustomizationItem OnUnapply;

 protected:
  std::shared_ptr<CustomizationItem> itemData;
};
