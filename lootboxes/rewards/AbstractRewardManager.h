#pragma once
// The base of every reward giver (loot boxes, tournaments, invitations, the season pass): a giver grants one
// reward at a time, and may hold a data asset of named reward lists.

#include <string>
#include <vector>

#include "lootboxes/rewards/RewardInstance.h"

namespace Quorvane::RewardsManager {

class RewardsSO;

class AbstractRewardManager {
 public:
  virtual ~AbstractRewardManager() = default;

  RewardsSO* rewards = nullptr;  // may be none

  virtual void GiveReward(const RewardInstance& rewardInstance) = 0;

  // The lists of the held asset; none without one.
  std::vector<Rewards> GetRewards() const;
  // The data asset of that name; none (logged) when there is no such asset.
  void LoadDataAsset(const std::string& name);
  void LoadDataAsset(RewardsSO* so) { rewards = so; }
};

// The library's default giver; it grants nothing (an error line).
class RewardManager : public AbstractRewardManager {
 public:
  explicit RewardManager(const std::string& name) { LoadDataAsset(name); }
  explicit RewardManager(RewardsSO* so) { LoadDataAsset(so); }

  void GiveReward(const RewardInstance& rewardInstance) override;
};

}  // namespace Quorvane::RewardsManager
