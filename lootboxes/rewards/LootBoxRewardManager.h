#pragma once
// The giver of loot-box cards: coins and gems through the header, item copies into the collection. A card of
// any other category (the video card) grants nothing.

#include "lootboxes/rewards/AbstractRewardManager.h"

class LootBoxRewardManager : public Quorvane::RewardsManager::AbstractRewardManager {
 public:
  void GiveReward(const Quorvane::RewardsManager::RewardInstance& rewardInstance) override;
  // Item copies are written to the collection without an upload; the caller uploads "customization".
  void GiveReward(const Quorvane::RewardsManager::RewardItem& rewardItem);
};
