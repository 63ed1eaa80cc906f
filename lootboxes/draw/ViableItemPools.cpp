#include "lootboxes/draw/ViableItemPools.h"

#include "items/collection/CustomizationItemsCollection.h"

namespace {

std::size_t IndexOf(CategoryName category) { return static_cast<std::size_t>(category); }

}  // namespace

const std::vector<ViableItemPools::Item>* ViableItemPools::Pool::Find(CategoryName category) const {
  const std::size_t index = IndexOf(category);
  if (index >= byCategory_.size() || byCategory_[index].empty()) return nullptr;
  return &byCategory_[index];
}

void ViableItemPools::Refresh() {
  if (remembered_ && Unchanged()) return;
  pools_.clear();
  Remember();
}

const std::shared_ptr<const ViableItemPools::Pool>& ViableItemPools::Get(ItemRarity rarity, int courtIndex) {
  if (!remembered_) Remember();
  for (const Entry& entry : pools_)
    if (entry.rarity == rarity && entry.courtIndex == courtIndex) return entry.pool;
  auto pool = std::make_shared<Pool>();
  const auto viable = CustomizationItemsCollection::GetDictionaryOfViableItemIDs(rarity, courtIndex, true);
  for (const auto& [name, ids] : viable) {
    const std::size_t index = IndexOf(ParseCategoryName(name).value_or(CategoryName::None));
    std::vector<Item>& items = pool->byCategory_[index];
    if (items.empty() && !ids.empty()) ++pool->categories_;
    for (const std::string& id : ids) {
      auto record = CustomizationItemsCollection::GetItemDataFromID(id);
      const int nextLevel = record ? CustomizationItemsCollection::GetAmountForNextLevel(*record) : -1;
      items.push_back({id, std::move(record), nextLevel});
    }
  }
  pools_.push_back({rarity, courtIndex, std::move(pool)});
  return pools_.back().pool;
}

bool ViableItemPools::Unchanged() const {
  if (catalogue_ != CustomizationItemsCollection::allCustomizationItems) return false;
  if (catalogue_) {
    const auto& categories = catalogue_->customizationCategories;
    if (categories.size() != categories_.size()) return false;
    const RecordState* was = records_.data();
    for (std::size_t i = 0; i < categories.size(); ++i) {
      const CustomizationCategory& category = categories[i];
      if (category.categoryName != categories_[i].name || category.customizationItems.size() != categories_[i].size)
        return false;
      for (const auto& slot : category.customizationItems) {
        const CustomizationItem* item = slot.get();
        if (item != was->record || (item && (item->itemLevel != was->level || item->amountOfCopies != was->copies)))
          return false;
        ++was;
      }
    }
  }
  return TablesAre(tables_);
}

void ViableItemPools::Remember() {
  catalogue_ = CustomizationItemsCollection::allCustomizationItems;
  heldRecords_.clear();
  categories_.clear();
  records_.clear();
  if (catalogue_)
    for (const CustomizationCategory& category : catalogue_->customizationCategories) {
      categories_.push_back({category.categoryName, category.customizationItems.size()});
      for (const auto& item : category.customizationItems) {
        heldRecords_.push_back(item);
        records_.push_back({item.get(), item ? item->itemLevel : 0, item ? item->amountOfCopies : 0});
      }
    }
  tables_.clear();
  WriteTables(tables_);
  remembered_ = true;
}

namespace {

// Hands every number of the live tables to `number`, in a fixed order; stops early when it answers false.
template <class Number>
bool VisitTables(Number&& number) {
  const auto& tables = CustomizationItemsCollection::fullUpgradeStats;
  if (!number(tables ? 1 : 0)) return false;
  if (!tables) return true;
  if (!number(static_cast<int>(tables->upgrades.size()))) return false;
  for (const UpgradeEntry& entry : tables->upgrades) {
    if (!number(static_cast<int>(entry.key))) return false;
    for (const UpgradeInfo* info : {&entry.value.upgradesCommon, &entry.value.upgradesRare, &entry.value.upgradesEpic}) {
      if (!number(info->maxLevel) || !number(static_cast<int>(info->upgradeCosts.size()))) return false;
      for (const UpgradeCost& step : info->upgradeCosts)
        if (!number(step.cardsNeeded)) return false;
    }
  }
  return true;
}

}  // namespace

void ViableItemPools::WriteTables(std::vector<int>& out) {
  VisitTables([&out](int number) {
    out.push_back(number);
    return true;
  });
}

bool ViableItemPools::TablesAre(const std::vector<int>& written) {
  std::size_t at = 0;
  const bool same = VisitTables([&](int number) { return at < written.size() && written[at++] == number; });
  return same && at == written.size();
}
