/*
 * Turns the settings text into per-screen delays and per-court lists, starting from the defaults
 * and replacing only what reads well. Callers then ask by zero-based court index whether a screen
 * offers a video.
 */
#include "store/ads/ContinueMatchAds.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

namespace Zorvatti::Ads {

namespace {

void ReadList(const nlohmann::json& data, const char* field, std::vector<int>& target) {
  const auto found = data.find(field);
  if (found == data.end() || found->is_null()) return;
  std::vector<int> values;
  bool whole = found->is_array();
  // A value that is no array is swapped for an empty one, since iterating a JSON scalar would
  // yield the scalar itself.
  for (const nlohmann::json& value : whole ? *found : nlohmann::json::array()) {
    // The range test comes before get<int>, which would silently narrow 5000000000. One bad
    // element drops the whole list: [3, 2.5] leaves the default in place, not a lone 3.
    if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
        value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
      whole = false;
      break;
    }
    values.push_back(value.get<int>());
  }
  // An empty array is accepted and replaces the default, after which every court is beyond the
  // list.
  if (whole)
    target = std::move(values);
  else
    engine::Debug::LogError(std::string("ContinueMatchAds: field '") + field +
                            "' is not a list of whole numbers; the default is kept");
}

}  // namespace

std::optional<ContinueMatchAds> ContinueMatchAds::FromJson(const std::string& text, std::string& error) {
  const nlohmann::json data = engine::JsonText::Parse(text);
  if (data.is_discarded() || !data.is_object()) {
    error = "ContinueMatchAds is not a JSON object";
    return std::nullopt;
  }
  ContinueMatchAds settings;
  const AssetFields fields(data, "ContinueMatchAds");
  fields.Read("missOutOnWinSec", settings.missOutOnWinSec);
  fields.Read("missOutOnLoseSec", settings.missOutOnLoseSec);
  ReadList(data, "courtsWinMultiplier", settings.courtsWinMultiplier);
  ReadList(data, "courtsLoseShow", settings.courtsLoseShow);
  return settings;
}

std::optional<bool> ContinueMatchAds::ShowContinueReward(int courtIndex, bool winScreen) const {
  const std::vector<int>& entries = winScreen ? courtsWinMultiplier : courtsLoseShow;
  if (courtIndex < 0 || static_cast<std::size_t>(courtIndex) >= entries.size()) return std::nullopt;
  return entries[static_cast<std::size_t>(courtIndex)] != 0;
}

}  // namespace Zorvatti::Ads
