#pragma once
// One line-up: a name and the equipped runtime items, at most one per category, in the order they were added.
// The player has three (InvertoryList); the opponent's outfit is a line-up too.

#include <memory>
#include <string>
#include <vector>

#include "items/model/CategoryName.h"

class CharacterSetUp;
class ItemBase;

class Invertory {
 public:
  std::string invertoryName;
  std::vector<std::shared_ptr<ItemBase>> equippedItems;

  Invertory() = default;
  explicit Invertory(std::string name) : invertoryName(std::move(name)) {}

  const std::vector<std::shared_ptr<ItemBase>>& EquippedItems() const { return equippedItems; }
  std::vector<std::shared_ptr<ItemBase>>& EquippedItems() { return equippedItems; }
  const std::string& InvertoryName() const { return invertoryName; }
  void SetInvertoryName(const std::string& name) { invertoryName = name; }

  // The first equipped item of the category; null when there is none.
  ItemBase* ItemOfCategory(CategoryName category) const;

  // Applies every equipped item except the character to the rig, in list order.
  void EquipItems(CharacterSetUp* rig) const;
};
