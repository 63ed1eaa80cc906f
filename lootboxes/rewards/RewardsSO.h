#pragma once
// A data asset of named reward lists. The game loads none; it is the reward library's own way of holding lists.
//
// Authored data: {"rewards": [{"rewardID": "...", "rewardName": "...",
//                  "rewardInstances": [{"rewardItem": {"category": "Coins", "itemID": "Coins", "amount": 50}}]}]}

#include <vector>

#include "lootboxes/rewards/RewardInstance.h"
#include "platform/engine/objects/DataAsset.h"

namespace Quorvane::RewardsManager {

class RewardsSO : public engine::DataAsset {
 public:
  std::vector<Rewards> rewards;

  // Entries that are not objects, and fields of the wrong type, are left out with an error line.
  void Load(const nlohmann::json& data) override;
};

}  // namespace Quorvane::RewardsManager
