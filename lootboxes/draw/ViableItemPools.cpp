#include "lootboxes/draw/ViableItemPools.h"

#include "items/collection/CustomizationItemsCollection.h"

namespace {

std::size_t IndexOf(CategoryName category) { return static_cast<std::size_t>(category); }

// Calls visit(record state) for every slot of the live catalogue, in its order.
template <class Visit>
void ForEachRecord(const CustomizationItems& catalogue, Visit&& visit) {
  for (const CustomizationCategory& category : catalogue.customizationCategories)
    for (const auto& item : category.customizationItems) visit(category.categoryName, item);
}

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

std::shared_ptr<const ViableItemPools::Pool> ViableItemPools::Get(ItemRarity rarity, int courtIndex) {
  if (!remembered_) Remember();
  for (const Entry& entry : pools_)
    if (entry.rarity == rarity && entry.courtIndex == courtIndex) return entry.pool;
  auto pool = std::make_shared<Pool>();
  const auto viable = CustomizationItemsCollection::GetDictionaryOfViableItemIDs(rarity, courtIndex, true);
  for (const auto& [name, ids] : viable) {
    const std::size_t index = IndexOf(ParseCategoryName(name).value_or(CategoryName::None));
    std::vector<Item>& items = pool->byCategory_[index];
    if (items.empty() && !ids.empty()) ++pool->categories_;
    for (const std::string& id : ids) items.push_back({id, CustomizationItemsCollection::GetItemDataFromID(id)});
  }
  pools_.push_back({rarity, courtIndex, pool});
  return pool;
}

bool ViableItemPools::Unchanged() const {
  if (catalogue_ != CustomizationItemsCollection::allCustomizationItems) return false;
  if (catalogue_) {
    std::size_t at = 0;
    bool same = true;
    ForEachRecord(*catalogue_, [&](CategoryName listedUnder, const std::shared_ptr<CustomizationItem>& item) {
      if (!same) return;
      if (at >= records_.size()) {
        same = false;
        return;
      }
      const RecordState& was = records_[at++];
      if (!item) {
        same = was.record == nullptr;
        return;
      }
      same = was == RecordState{item.get(), listedUnder, item->itemCategory, item->id, item->itemRarity,
                                item->courtIndex, item->itemLevel, item->amountOfCopies, item->itemSkillsByLevel.size()};
    });
    if (!same || at != records_.size()) return false;
  }
  return TablesAre(tables_);
}

void ViableItemPools::Remember() {
  catalogue_ = CustomizationItemsCollection::allCustomizationItems;
  heldRecords_.clear();
  records_.clear();
  if (catalogue_)
    ForEachRecord(*catalogue_, [this](CategoryName listedUnder, const std::shared_ptr<CustomizationItem>& item) {
      heldRecords_.push_back(item);
      if (!item) {
        records_.push_back({});
        return;
      }
      records_.push_back({item.get(), listedUnder, item->itemCategory, item->id, item->itemRarity, item->courtIndex,
                          item->itemLevel, item->amountOfCopies, item->itemSkillsByLevel.size()});
    });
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
