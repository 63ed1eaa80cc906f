#include "items/collection/CustomizationItemsCollection.h"

#include "platform/engine/runtime/ProcessState.h"

std::vector<std::string> CustomizationItemsCollection::itemCollectionStrings;
std::map<CategoryName, std::vector<std::string>> CustomizationItemsCollection::newAvailableItems;
std::shared_ptr<InvertoryList> CustomizationItemsCollection::characterSetUpData;
std::shared_ptr<CustomizationItems> CustomizationItemsCollection::allCustomizationItems;
std::optional<FullUpgradeStats> CustomizationItemsCollection::fullUpgradeStats;
std::function<IItemBuilder*()> CustomizationItemsCollection::itemBuilder;

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("CustomizationItemsCollection", [] { CustomizationItemsCollection::Reset(); });
}  // namespace

void CustomizationItemsCollection::Reset() {
  itemCollectionStrings.clear();
  newAvailableItems.clear();
  characterSetUpData.reset();
  allCustomizationItems.reset();
  fullUpgradeStats.reset();
}
