/*
 * Splits the pacing text into rates whose position is the placement's value, then passes each
 * request to the rate at that index.
 */
#include "store/ads/AdAvailability.h"

namespace Zorvatti::Ads {

std::optional<AdAvailability> AdAvailability::FromText(const std::string& text) {
  AdAvailability availability;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(',', start);
    std::optional<AdRate> rate = AdRate::FromText(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // An empty text or a trailing comma gives an empty item, which has no '#', so the whole text
    // is refused.
    if (!rate) return std::nullopt;
    availability.adRates.push_back(*rate);
    if (end == std::string::npos) return availability;
    start = end + 1;
  }
}

bool AdAvailability::ShouldShowInterstitial(InterstitialPlacement placement) {
  const auto index = static_cast<std::size_t>(placement);
  if (static_cast<int>(placement) < 0 || index >= adRates.size()) return false;
  return adRates[index].ShouldShowAd();
}

}  // namespace Zorvatti::Ads
