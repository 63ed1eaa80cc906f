/*
 * Keeps the reward-list asset that LoadDataAsset finds by name for GetRewards to read; the default
 * giver only logs.
 */
#include "lootboxes/rewards/AbstractRewardManager.h"

#include "lootboxes/rewards/RewardsSO.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"

namespace Quorvane::RewardsManager {

// Returned by value, so changing the result leaves the asset untouched.
std::vector<Rewards> AbstractRewardManager::GetRewards() const {
  return rewards ? rewards->rewards : std::vector<Rewards>{};
}

void AbstractRewardManager::LoadDataAsset(const std::string& name) {
  // A failed lookup replaces any asset held before with null.
  rewards = engine::Assets::Get<RewardsSO>(name);
  if (!rewards) engine::Debug::LogError("RewardManager: there is no reward list asset named " + name);
}

void RewardManager::GiveReward(const RewardInstance&) {
  engine::Debug::LogError("RewardManager: GiveReward is not implemented");
}

}  // namespace Quorvane::RewardsManager
