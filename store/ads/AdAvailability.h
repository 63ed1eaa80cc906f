#pragma once
// The pacing table of the interstitial placements, read from the remote text "FireRateData": one
// "initialShow#fireRate" item per placement, joined by ',' (item i paces the placement of value i).

#include <optional>
#include <string>
#include <vector>

#include "store/ads/AdRate.h"
#include "store/ads/InterstitialPlacement.h"

namespace Zorvatti::Ads {

class AdAvailability {
 public:
  std::vector<AdRate> adRates;

  // Nothing when any item does not read (the text is then no pacing at all).
  static std::optional<AdAvailability> FromText(const std::string& text);

  // Counts the request for the placement and answers whether it shows; false for a placement without pacing.
  bool ShouldShowInterstitial(InterstitialPlacement placement);
};

}  // namespace Zorvatti::Ads
