#pragma once
// The home free offer's tiers: the player's n-th watched offer uses tier n. Set on the ads manager of the first
// scene and overwritten by the remote value "HomeFreeOfferRewardTiers", whose JSON text has the field names of
// the records:
//   {"tiersList": [{"rewards": [{"rewards": [{"minAmount": 10, "maxAmount": 10, "rewardName": "",
//                                             "rewardType": 0}], "probability": 20}]}],
//    "repeatLast": true}
// Fields missing from a text keep the values they had; a list that is present replaces the whole list.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/ads/HomeFreeOfferRewardTier.h"

namespace Zorvatti::Ads {

class HomeFreeOfferRewardTiers {
 public:
  std::vector<HomeFreeOfferRewardTier> tiersList;
  bool repeatLast = false;

  // The tier at index; past the end the last tier when repeatLast is set, else none (none without tiers).
  std::optional<HomeFreeOfferRewardTier> GetTier(int index) const;

  // Overwrites the fields the JSON text holds. A text that is not an object of this shape (a field of the
  // wrong type, a reward kind out of range) changes nothing and answers false with the reason in error.
  bool Overwrite(const nlohmann::json& data, std::string& error);
  bool Overwrite(const std::string& text, std::string& error);

  // The JSON text of the tiers, every field written.
  std::string ToJson() const;
};

}  // namespace Zorvatti::Ads
