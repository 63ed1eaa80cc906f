/*
 * Parses one pacing item and counts requests against it, so each answer depends on how often
 * ShouldShowAd was called before.
 */
#include "store/ads/AdRate.h"

#include <limits>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

namespace Zorvatti::Ads {

namespace {

std::optional<int> WholeNumber(std::string_view text) {
  return engine::Strings::ParseInt(engine::Strings::Trim(text, " \t"));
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
  // With "3#2" requests 3, 5 and 7 show. The counter is at least 1 here, so initialShow is too and
  // the modulo never divides by zero; "0#2" skips this branch and shows at 2 and 4.
  if (adsCounter <= initialShow) return adsCounter % initialShow == 0;
  if (fireRate == 0) return false;
  // Widened because a negative initialShow could push the difference past the int range.
  return (static_cast<long long>(adsCounter) - initialShow) % fireRate == 0;
}

}  // namespace Zorvatti::Ads
