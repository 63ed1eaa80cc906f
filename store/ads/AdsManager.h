#pragma once
// The game's only door to the ads mediation service (one instance, kept across scene loads).

#include "foundation/core/SingletonPattern.h"
#include "store/ads/RewardVideoPlacement.h"

namespace Zorvatti::Ads {

class AdsManager : public SingletonPattern<AdsManager> {
 public:
  // A rewarded video is ready and the service does not cap this placement.
  bool IsRewardVideoAvailable(RewardVideoPlacement placement) const;
  // A rewarded video is ready (capping is not asked).
  bool IsRewardVideoAvailable() const;
};

}  // namespace Zorvatti::Ads
