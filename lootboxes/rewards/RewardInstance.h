#pragma once
// A reward as the givers take it: the reward itself, plus alternatives and a money part that no giver uses.

#include <vector>

#include "lootboxes/rewards/RewardItem.h"

namespace Quorvane::RewardsManager {

struct RewardInstance {
  RewardItem rewardItem;
  std::vector<RewardItem> alternativeItems;
  RewardMonet money;
};

// A named list of rewards.
struct Rewards {
  std::string rewardID;
  std::string rewardName;
  std::vector<RewardInstance> rewardInstances;
};

}  // namespace Quorvane::RewardsManager
