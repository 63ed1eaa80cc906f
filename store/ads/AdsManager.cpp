#include "store/ads/AdsManager.h"

#include <string>

#include "platform/services/Services.h"

namespace Zorvatti::Ads {

bool AdsManager::IsRewardVideoAvailable(RewardVideoPlacement placement) const {
  const std::string_view name = RewardVideoPlacementName(placement);
  auto* services = engine::services::Services::TryCurrent();
  if (!services || name.empty()) return false;
  const std::string placementName(name);
  auto& ads = services->ads();
  return ads.IsRewardedVideoAvailable(placementName) && !ads.IsRewardedVideoPlacementCapped(placementName);
}

bool AdsManager::IsRewardVideoAvailable() const {
  auto* services = engine::services::Services::TryCurrent();
  return services && services->ads().IsRewardedVideoAvailable();
}

}  // namespace Zorvatti::Ads
