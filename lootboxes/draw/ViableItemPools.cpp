/*
 * Builds the item pools on demand and drops them when their sources change. Remember records the
 * state the pools are made from, Unchanged compares it with the present, and Refresh acts on the
 * answer, while Make fills in a pool that Get did not find.
 */
#include "lootboxes/draw/ViableItemPools.h"

#include "items/collection/CustomizationItemsCollection.h"

namespace {

std::size_t IndexOf(CategoryName category) { return static_cast<std::size_t>(category); }

}  // namespace

void ViableItemPools::Refresh() {
  if (remembered_ && Unchanged()) return;
  pools_.clear();
  Remember();
}

// The returned reference points into pools_, which the next Make may move; copy the shared pointer
// to keep a pool across another request.
const std::shared_ptr<const ViableItemPools::Pool>& ViableItemPools::Make(ItemRarity rarity, int courtIndex) {
  if (!remembered_) Remember();
  auto pool = std::make_shared<Pool>();
  const auto viable = CustomizationItemsCollection::GetDictionaryOfViableItemIDs(rarity, courtIndex, true);
  for (const auto& [name, ids] : viable) {
    // A name that is no known category goes into the None list instead of being dropped.
    const std::size_t index = IndexOf(ParseCategoryName(name).value_or(CategoryName::None));
    std::vector<Item>& items = pool->byCategory_[index];
    // Counts a category when its list gets its first item, so two names that share a list count
    // once.
    if (items.empty() && !ids.empty()) ++pool->categories_;
    for (const std::string& id : ids) {
      auto record = CustomizationItemsCollection::GetItemDataFromID(id);
      // Read before the record is moved into the item below.
      const int nextLevel = record ? CustomizationItemsCollection::GetAmountForNextLevel(*record) : -1;
      const bool character = id.find("Characters") != std::string::npos;
      items.push_back({id, std::move(record), nextLevel, character, {}});
    }
  }
  pools_.push_back({rarity, courtIndex, std::move(pool)});
  return pools_.back().pool;
}

bool ViableItemPools::Unchanged() const {
  return catalogue_ == CustomizationItemsCollection::allCustomizationItems &&
         playerStateChanges_ == CustomizationItem::PlayerStateChanges() &&
         upgradeTablesChanges_ == CustomizationItemsCollection::UpgradeTablesChanges();
}

void ViableItemPools::Remember() {
  catalogue_ = CustomizationItemsCollection::allCustomizationItems;
  playerStateChanges_ = CustomizationItem::PlayerStateChanges();
  upgradeTablesChanges_ = CustomizationItemsCollection::UpgradeTablesChanges();
  remembered_ = true;
}
