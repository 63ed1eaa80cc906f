// The item queries of the collection: the items a court's draws may yield, by rarity or by category, and a
// random one of a category. They read the catalogue in its order; ownership plays no part.

#include "items/collection/CustomizationItemsCollection.h"
#include "platform/engine/Random.h"

namespace {

// Whether an item may appear for the court index: its court allows it and, with the maxed filter, it is not
// maxed out and holds no more copies than its remaining steps still need.
bool Qualifies(const CustomizationItem& item, int maxCourtIndex, bool useMaxedFilter) {
  if (item.CourtIndex() > maxCourtIndex) return false;
  return !useMaxedFilter ||
         (!item.MaxedOut() && !item.HasEnoughForMax(CustomizationItemsCollection::GetUpgradeCardsForRestLevels(item)));
}

}  // namespace

std::map<std::string, std::vector<std::string>> CustomizationItemsCollection::GetDictionaryOfViableItemIDs(
    ItemRarity rarity, int maxCourtIndex, bool useMaxedFilter) {
  std::map<std::string, std::vector<std::string>> viable;
  if (!allCustomizationItems) return viable;
  for (const CustomizationCategory& category : allCustomizationItems->customizationCategories) {
    std::vector<std::string>* ids = nullptr;  // the category's entry, made with its first item
    for (const auto& item : category.customizationItems) {
      if (!item || item->GetItemRarity() != rarity || !Qualifies(*item, maxCourtIndex, useMaxedFilter)) continue;
      if (!ids) ids = &viable[std::string(ToString(category.categoryName))];
      ids->push_back(item->ItemID());
    }
  }
  return viable;
}

std::vector<std::string> CustomizationItemsCollection::GetListOfViableItemIDs(ItemRarity rarity, CategoryName category,
                                                                              int maxCourtIndex, bool useMaxedFilter) {
  std::vector<std::string> viable;
  if (!allCustomizationItems) return viable;
  for (const CustomizationCategory& entry : allCustomizationItems->customizationCategories) {
    if (entry.categoryName != category) continue;
    for (const auto& item : entry.customizationItems)
      if (item && item->GetItemRarity() == rarity && Qualifies(*item, maxCourtIndex, useMaxedFilter))
        viable.push_back(item->ItemID());
  }
  return viable;
}

std::vector<std::string> CustomizationItemsCollection::GetListOfViableItemIDsCategory(CategoryName category,
                                                                                      int maxCourtIndex,
                                                                                      bool useMaxedFilter) {
  std::vector<std::string> viable;
  if (!allCustomizationItems) return viable;
  for (const CustomizationCategory& entry : allCustomizationItems->customizationCategories) {
    if (entry.categoryName != category) continue;
    for (const auto& item : entry.customizationItems)
      if (item && Qualifies(*item, maxCourtIndex, useMaxedFilter)) viable.push_back(item->ItemID());
  }
  return viable;
}

std::string CustomizationItemsCollection::GetRandomItem(CategoryName category, int maxCourt, bool useMaxedFilter) {
  const std::vector<std::string> viable = GetListOfViableItemIDsCategory(category, maxCourt, useMaxedFilter);
  if (viable.empty()) return "";
  return viable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(viable.size())))];
}
