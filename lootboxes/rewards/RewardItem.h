#pragma once
// One reward: its kind, what it is and how much. Inside the JSON documents that carry rewards (tournaments,
// invitations, the season pass) the field names are the keys.

#include <string>

namespace Quorvane::RewardsManager {

struct RewardItem {
  int uniqueGeneratedID = 0;  // nothing reads it
  std::string category;       // "Coins", "Diamonds", "Customization" on box cards; "WatchVideo" on the video card
  std::string itemID;         // an item id, "-1" coins, "-2" gems, or a reward-kind word of the givers
  int amount = 0;
};

// A money part of a reward; carried, never granted.
struct RewardMonet {
  int amount = 0;
};

}  // namespace Quorvane::RewardsManager
