#pragma once
// One tier of the home free offer: the reward options shown in its pop-up. Option 0 comes with every pick, one
// more option is drawn by weight.

#include <string>
#include <vector>

#include "store/InAppRewardType.h"

namespace Zorvatti::Ads {

// One reward of an option: an amount of gems or coins, a card (an item id with '#' or a rarity name) or a box.
struct HomeFreeOfferRewardItem {
  int minAmount = 0;
  int maxAmount = 0;
  std::string rewardName;
  InAppRewardType rewardType = InAppRewardType::Gems;
};

struct HomeFreeOfferRewardOption {
  static constexpr int kDefaultProbability = 20;

  std::vector<HomeFreeOfferRewardItem> rewards;
  int probability = kDefaultProbability;  // weight of the draw
};

struct HomeFreeOfferRewardTier {
  std::vector<HomeFreeOfferRewardOption> rewards;
};

}  // namespace Zorvatti::Ads
