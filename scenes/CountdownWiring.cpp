/*
 * Reports the stored countdowns as a JSON array. The section's function walks the string keys of
 * the countdown document, keeps those with the countdown prefix, and reads each through
 * SaveLoadTimeLimited's own parser and clock.
 */
#include "scenes/CountdownWiring.h"

#include <nlohmann/json.hpp>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/timers/SaveLoadTimeLimited.h"
#include "platform/engine/runtime/ReportSections.h"

namespace scenes {

namespace {

// Read as a countdown created now would read it, without touching the record.
nlohmann::json CountdownReport() {
  using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
  nlohmann::json countdowns = nlohmann::json::array();
  const std::string prefix = SaveLoadTimeLimited::kKeyPrefix;
  for (const auto& key : QuorvaneGamesCloudPrefs::stringKeys.Keys(SaveLoadTimeLimited::kDocument)) {
    if (key.rfind(prefix, 0) != 0) continue;
    const std::string value = QuorvaneGamesCloudPrefs::GetString(key);
    nlohmann::json entry{{"id", key.substr(prefix.size())}, {"record", value}};
    if (const auto record = SaveLoadTimeLimited::ParseRecord(value)) {
      const int left = SaveLoadTimeLimited::RemainingAt(*record, SaveLoadTimeLimited::Now());
      entry["secondsLeft"] = left;
      entry["finished"] = left <= 0;
    } else {
      // A value that does not parse stays in the list with its raw text; it gets no secondsLeft or
      // finished, and good records carry no readable key.
      entry["readable"] = false;
    }
    countdowns.push_back(std::move(entry));
  }
  return countdowns;
}

}  // namespace

void WireCountdownReport() { engine::ReportSections::Add("countdowns", CountdownReport); }

}  // namespace scenes
