#pragma once
// The items a box may still yield, by rarity and court, kept from one draw to the next. Working them out walks
// the whole catalogue and writes every id, and a box asks for five pools; so each pool is made once, on first
// use, and kept until what it was made from changes: the catalogue, a record's level or copies, or the upgrade
// tables. Refresh() compares the catalogue and the change counts of the other two with what the pools were made
// from and drops every pool when anything differs. A record's content (its court, rarity, category and levels)
// is read once per catalogue: the catalogue is set whole and its content never edited in place. A pool lists its
// items in catalogue order, like the collection's query it copies.
//
//   pools.Refresh();                                          // once per draw
//   const auto& pool = pools.Get(ItemRarity::Rare, 2);        // court index 2 ("Court 3")
//   if (const auto* balls = pool->Find(CategoryName::Balls)) ...

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "items/model/CategoryName.h"
#include "items/model/ItemRarity.h"
#include "lootboxes/cards/LootBoxCardMaker.h"

class CustomizationItem;
class CustomizationItems;

class ViableItemPools {
 public:
  struct Item {
    std::string id;
    std::shared_ptr<CustomizationItem> record;  // null when the id names no record (an odd catalogue)
    int nextLevelAmount = -1;                   // copies the record's next level needs (-1 at its last)
    bool character = false;                     // the id names a character (it holds "Characters")
    // The card last made for the item, of that kind: a later draw that picks the item while nobody else holds
    // the card takes it again with its texts and skills as they are (they are the record's, which do not change
    // while the pool lives).
    mutable KeptLootBoxCard card;
  };

  // The items of one rarity at one court, by category value. A category without items has an empty list.
  class Pool {
   public:
    // No category has an item.
    bool empty() const { return categories_ == 0; }
    // The category's items; null when it has none. (The draw asks this for every category of a pool.)
    const std::vector<Item>* Find(CategoryName category) const {
      const auto index = static_cast<std::size_t>(category);
      return index < byCategory_.size() && !byCategory_[index].empty() ? &byCategory_[index] : nullptr;
    }

   private:
    friend class ViableItemPools;
    std::array<std::vector<Item>, kAllCategoryNames.size()> byCategory_;
    int categories_ = 0;
  };

  // Drops every pool when the catalogue, its records' state or the upgrade tables are not what they were made
  // from. Pools already handed out stay as they were.
  void Refresh();
  // The pool of the rarity at the court index, made on first use.
  const std::shared_ptr<const Pool>& Get(ItemRarity rarity, int courtIndex) {
    if (remembered_)
      for (const Entry& entry : pools_)
        if (entry.rarity == rarity && entry.courtIndex == courtIndex) return entry.pool;
    return Make(rarity, courtIndex);
  }

 private:
  struct Entry {
    ItemRarity rarity;
    int courtIndex;
    std::shared_ptr<const Pool> pool;
  };

  bool Unchanged() const;
  void Remember();
  const std::shared_ptr<const Pool>& Make(ItemRarity rarity, int courtIndex);

  // What the pools were made from: the catalogue (held, so that another cannot take its address) and the
  // change counts of the player's levels and copies and of the upgrade tables.
  std::shared_ptr<CustomizationItems> catalogue_;
  std::uint64_t playerStateChanges_ = 0;
  std::uint64_t upgradeTablesChanges_ = 0;
  bool remembered_ = false;
  std::vector<Entry> pools_;
};
