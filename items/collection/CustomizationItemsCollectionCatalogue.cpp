// The catalogue, the item-id look-up and the upgrade tables' step look-ups of the collection.

#include <charconv>
#include <string_view>

#include "items/collection/CustomizationItemsCollection.h"
#include "platform/engine/runtime/Debug.h"

namespace {

// The table an item's steps come from; null before the tables are built or for a category without tables.
const UpgradeInfo* TableOf(const CustomizationItem& item) {
  // Points into storage reached through the process-wide tables, so callers use it within one call
  // and hand out copies; it must not be kept across SetFullUpgradeStats.
  const auto& tables = CustomizationItemsCollection::fullUpgradeStats;
  if (!tables) return nullptr;
  const UpgradeStats* stats = tables->GetStatsForCategory(item.itemCategory);
  return stats ? &stats->GetUpgradeRarety(item.itemRarity) : nullptr;
}

}  // namespace

// Records handed out from an earlier catalogue stay alive through their shared pointers, but
// look-ups no longer return them, so changes made to them stop being seen.
void CustomizationItemsCollection::SetCustomizationItems(const CustomizationItems& catalogue) {
  allCustomizationItems = std::make_shared<CustomizationItems>(catalogue.DeepCopy());
}

std::shared_ptr<CustomizationItem> CustomizationItemsCollection::GetItemDataFromID(const std::string& itemID) {
  const std::size_t hash = itemID.find('#');
  if (itemID.empty() || hash == std::string::npos) return nullptr;
  const std::optional<CategoryName> category = ParseCategoryName(std::string_view(itemID).substr(0, hash));
  if (!category) return nullptr;
  if (!allCustomizationItems) {
    engine::Debug::Log("customizationItems je null (SetUpDataResolver)");
    return nullptr;
  }
  // An item's id writes its number the way std::to_chars does, so any other spelling names no item.
  const std::string_view number = std::string_view(itemID).substr(hash + 1);
  // A failed parse leaves this at 0, so without the spelling check "Balls#x" would find item 0.
  int wanted = 0;
  const auto [end, failed] = std::from_chars(number.data(), number.data() + number.size(), wanted);
  // The longest 32-bit int takes 11 characters. std::to_chars writes no terminator, so the length
  // comes from the end pointer.
  char canonical[16];
  const char* canonicalEnd = std::to_chars(canonical, canonical + sizeof canonical, wanted).ptr;
  // "Balls#01" parses to 1 but is written back as "1", so it names nothing; "Balls#1x" stops
  // before its end and fails too.
  const bool spelledAsAnId = failed == std::errc() && end == number.data() + number.size() &&
                             std::string_view(canonical, static_cast<std::size_t>(canonicalEnd - canonical)) == number;
  for (const CustomizationCategory& entry : allCustomizationItems->customizationCategories) {
    if (entry.categoryName != *category) continue;
    // Tested only once the category is found, so a misspelt number gives a quiet null while a
    // missing category still reaches the log line below.
    if (!spelledAsAnId) return nullptr;
    for (const auto& record : entry.customizationItems)
      if (record && record->itemCategory == *category && record->id == wanted) return record;
    // The first category entry with the name decides; a second one of the same name is not
    // searched.
    return nullptr;
  }
  engine::Debug::Log("GetItemDatFromID nije naso ni jedan item sa ID-jem: " + itemID);
  return nullptr;
}

std::optional<UpgradeCost> CustomizationItemsCollection::GetUpgradeCostsForNextLevel(const CustomizationItem& item) {
  const UpgradeInfo* table = TableOf(item);
  if (!table || item.itemLevel >= table->maxLevel) return std::nullopt;
  // Levels count from 1 and rows from 0: row 0 is the step from level 1 to 2. Level 0 gives row
  // -1, and a table with fewer rows than maxLevel needs can run out; both are logged.
  const int row = item.itemLevel - 1;
  if (row < 0 || row >= static_cast<int>(table->upgradeCosts.size())) {
    engine::Debug::LogError("CustomizationItemsCollection: the upgrade table of {} has no step from level {}",
                            item.ItemID(), item.itemLevel);
    return std::nullopt;
  }
  return table->upgradeCosts[static_cast<std::size_t>(row)];
}

int CustomizationItemsCollection::GetAmountForNextLevel(const CustomizationItem& item) {
  const std::optional<UpgradeCost> step = GetUpgradeCostsForNextLevel(item);
  return step ? step->cardsNeeded : -1;
}

int CustomizationItemsCollection::GetUpgradeCardsForRestLevels(const CustomizationItem& item) {
  const UpgradeInfo* table = TableOf(item);
  if (!table) return 0;
  int cards = 0;
  // Ends at the number of rows, not at maxLevel. With five rows, level 3 sums rows 2, 3 and 4;
  // level 0 is clamped to row 0.
  for (int row = std::max(item.itemLevel - 1, 0); row < static_cast<int>(table->upgradeCosts.size()); ++row)
    cards += table->upgradeCosts[static_cast<std::size_t>(row)].cardsNeeded;
  return cards;
}
