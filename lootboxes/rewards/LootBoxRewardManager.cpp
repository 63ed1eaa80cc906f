/*
 * Routes a reward by its category: currency goes to the header, item copies go to the collection,
 * and anything else ends after the log lines. An item not yet in the collection is first listed as
 * new, then its copies are added.
 */
#include "lootboxes/rewards/LootBoxRewardManager.h"

#include "items/collection/CustomizationItemsCollection.h"
#include "platform/engine/runtime/Debug.h"
#include "shell/header/HeaderController.h"

void LootBoxRewardManager::GiveReward(const Quorvane::RewardsManager::RewardInstance& rewardInstance) {
  GiveReward(rewardInstance.rewardItem);
}

void LootBoxRewardManager::GiveReward(const Quorvane::RewardsManager::RewardItem& rewardItem) {
  engine::Debug::Log("----REWARD----");
  engine::Debug::Log("category: " + rewardItem.category);
  engine::Debug::Log("amount: " + std::to_string(rewardItem.amount));
  const std::string& category = rewardItem.category;
  if (category == "Coins" || category == "Diamonds") {
    HeaderController* header = HeaderController::Instance();
    // Without a header the currency is not granted; only the error line keeps the amount.
    if (!header) {
      engine::Debug::LogError("[LOOTBOX] - no header to add " + std::to_string(rewardItem.amount) + " " + category);
      return;
    }
    // The header's gold particle has no start position of its own, so the flight starts from the default place.
    if (category == "Coins")
      header->AddCoins(rewardItem.amount, "lootbox", 0.25f, false, nullptr, true);
    else
      header->AddDiamonds(rewardItem.amount, "lootbox", false, 0.25f, false, nullptr);
    return;
  }
  if (category != "Customization") return;
  const std::string& itemID = rewardItem.itemID;
  // Tested before the copies are added below, while the collection can still tell a first copy
  // from a repeat.
  if (!CustomizationItemsCollection::ItemIsInCollection(itemID)) {
    // The category name is the id's text before '#', so "A#7" gives "A"; an id without '#' is
    // parsed whole. A name that does not parse skips only the new-item listing.
    const auto parsed = ParseCategoryName(std::string_view(itemID).substr(0, itemID.find('#')));
    if (parsed) CustomizationItemsCollection::AddItemToNewItems(*parsed, itemID);
  }
  if (CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance())
    collection->AddItemToCollection(itemID, rewardItem.amount);
  else
    engine::Debug::LogError("[LOOTBOX] - no collection to add " + itemID);
}
