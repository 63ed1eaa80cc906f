#pragma once
// One catalogue entry: a ball, sneakers, a booster, a shirt, shorts or a character. A plain mutable record,
// shared by reference: the player's progress (owned, level, copies) lives on the record itself, so everything
// that holds an item sees a change at once.
//
// Every subsystem names an item by its item id: the category's value name, '#' and the number within the
// category, "Balls#0". ItemID() writes it; CustomizationItemsCollection::GetItemDataFromID parses it.

#include <cstdint>
#include <string>
#include <vector>

#include "items/model/AssetStrings.h"
#include "items/model/CategoryName.h"
#include "items/model/CustomizationItemBuilder.h"
#include "items/model/ItemRarity.h"
#include "match/skills/ItemSkill.h"
#include "match/skills/ItemSkillList.h"

class CustomizationItem {
 public:
  // Content, in declaration order. Only entry 0 of itemName is used; it must hold one.
  std::vector<std::string> itemName;
  std::vector<std::string> description;  // not read
  CategoryName itemCategory = CategoryName::None;
  int id = 0;
  unsigned version = 0;  // not read at run time
  ::AssetStrings assetStrings;
  // The first court index (from 0) whose draws may yield the item.
  int courtIndex = 0;
  ItemRarity itemRarity = ItemRarity::None;
  // Entry i holds the skills of level i + 1; the list's length is the number of levels.
  std::vector<ItemSkillList> itemSkillsByLevel;
  // Player state, overwritten from the collection at start-up; level and copies change through the setters below.
  bool visible = false;  // owned
  int itemLevel = 1;
  int amountOfCopies = 0;  // for a booster: uses left
  // Content again.
  bool upgradable = false;
  bool starter = false;
  int order = 0;  // 1, 2, ... in the grid order of the category

  CustomizationItem() = default;
  // Checks the builder in a fixed order; a missing name, category, id, court index, rarity or asset names
  // throws std::invalid_argument("CustomizationItemBuilder missing argument: ..."), a missing version or skill
  // list only logs a warning. Starts at level 1 with no copies and no description.
  explicit CustomizationItem(const CustomizationItemBuilder& builder);

  // The item id: "<Category>#<id>".
  std::string ItemID() const;
  // Entry 0 of itemName (empty when there is none); setting replaces entry 0.
  std::string ItemName() const;
  void SetItemName(const std::string& name);
  // The skills of the current level (entry itemLevel - 1); empty when the record has no such level.
  const std::vector<ItemSkill>& ItemSkills() const;
  // Not a booster and at (or above) its last level. Boosters are never maxed out.
  bool MaxedOut() const;
  bool IsCharacter() const { return itemCategory == CategoryName::Characters; }

  int ItemLevel() const { return itemLevel; }
  void SetItemLevel(int level);  // below 1 stores 1
  void ChangeLevel(int delta);   // at least 1
  void ChangeAmount(int delta);  // copies + delta, at least 0: every change of copies follows this rule
  // Counts the calls of the three above on any record, so that what is worked out from the player's levels and
  // copies can tell whether it is still current. The player's state is changed through them only.
  static std::uint64_t PlayerStateChanges() { return playerStateChanges_; }
  // More copies than the remaining steps need.
  bool HasEnoughForMax(int remainingCardsNeeded) const { return amountOfCopies > remainingCardsNeeded; }

  CategoryName ItemCategory() const { return itemCategory; }
  int ID() const { return id; }
  unsigned Version() const { return version; }
  const ::AssetStrings& AssetStrings() const { return assetStrings; }
  int CourtIndex() const { return courtIndex; }
  ItemRarity GetItemRarity() const { return itemRarity; }
  int AmountOfCopies() const { return amountOfCopies; }
  bool Visible() const { return visible; }
  void SetVisible(bool value) { visible = value; }
  bool Upgradeable() const { return upgradable; }
  void SetUpgradeable(bool value) { upgradable = value; }
  bool Starter() const { return starter; }
  void SetStarter(bool value) { starter = value; }
  int Order() const { return order; }
  void SetOrder(int value) { order = value; }

  bool operator==(const CustomizationItem&) const = default;

 private:
  static inline std::uint64_t playerStateChanges_ = 0;
};
