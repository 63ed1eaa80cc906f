#pragma once
// The pacing of one interstitial placement: the first interstitial of a run comes at the initialShow-th
// request, then one every fireRate requests (never again when fireRate is 0). Built from "initialShow#fireRate".

#include <optional>
#include <string>

namespace Zorvatti::Ads {

class AdRate {
 public:
  int initialShow = 0;
  int fireRate = 0;
  int adsCounter = 0;  // requests of this run

  // From "3#2" (further '#' parts are ignored); nothing when the first two parts are not whole numbers.
  static std::optional<AdRate> FromText(const std::string& item);

  // Counts one request and answers whether it shows an interstitial.
  bool ShouldShowAd();
};

}  // namespace Zorvatti::Ads
