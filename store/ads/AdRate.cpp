#include "store/ads/AdRate.h"

#include <charconv>
#include <limits>

#include "platform/engine/Debug.h"

namespace Zorvatti::Ads {

namespace {

std::optional<int> WholeNumber(std::string text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  int value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<AdRate> AdRate::FromText(const std::string& item) {
  const std::size_t hash = item.find('#');
  if (hash == std::string::npos) return std::nullopt;
  const std::size_t next = item.find('#', hash + 1);
  const std::optional<int> initial = WholeNumber(item.substr(0, hash));
  const std::optional<int> rate =
      WholeNumber(item.substr(hash + 1, next == std::string::npos ? std::string::npos : next - hash - 1));
  if (!initial || !rate) return std::nullopt;
  AdRate adRate;
  adRate.initialShow = *initial;
  adRate.fireRate = *rate;
  return adRate;
}

bool AdRate::ShouldShowAd() {
  if (adsCounter < std::numeric_limits<int>::max()) ++adsCounter;
  engine::Debug::Log("ShouldShowAd adsShown:" + std::to_string(adsCounter) + " initialShow:" +
                     std::to_string(initialShow) + " fireRate:" + std::to_string(fireRate));
  if (adsCounter <= initialShow) return adsCounter % initialShow == 0;
  if (fireRate == 0) return false;
  return (static_cast<long long>(adsCounter) - initialShow) % fireRate == 0;
}

}  // namespace Zorvatti::Ads
