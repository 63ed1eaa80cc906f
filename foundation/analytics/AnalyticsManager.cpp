/*
 * Sends named events to the cloud analytics sender, optionally holding them back until the
 * tutorial is finished, and keeps the season's play record in the cloud prefs. Start waits for
 * those prefs to load, then reports a first open, passes on a stored install referrer and reads
 * the season values that the season checks compare and update. The LogEvent overloads share one
 * path: the gate first, then the sender, whose absence is logged and costs just that event.
 */
#include "foundation/analytics/AnalyticsManager.h"

#include <cmath>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/settings/LocalSettings.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using QuorvaneGames::Packages::QuorvaneGamesTimeManager;

namespace Zorvatti::Analytics {

bool AnalyticsManager::sentMatchEndEvent = false;
std::function<bool()> AnalyticsManager::tutorialFinishedHook;

namespace {
// The value itself is not used: initializing it registers the reset before main runs.
const bool registered = engine::ProcessState::RegisterReset("AnalyticsManager", [] { AnalyticsManager::Reset(); });
}  // namespace

// The tutorial hook is left in place, so it outlives a reset.
void AnalyticsManager::Reset() { sentMatchEndEvent = false; }

// Without a hook the tutorial counts as unfinished, so gated events are dropped. The test also
// keeps an empty std::function from being called, which would throw.
bool AnalyticsManager::TutorialFinished() { return tutorialFinishedHook && tutorialFinishedHook(); }

void AnalyticsManager::Start() {
  if (QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded()) {
    CheckFirstOpen();
    return;
  }
  // The handler gives up its subscription first, so a later signal does not run the first-open
  // work again.
  gateOpened_ = QuorvaneGamesCloudPrefsInitializer::OnInitializedAndDataLoaded.Subscribe([this] {
    gateOpened_.Reset();
    CheckFirstOpen();
  });
}

// The name is used for the error text alone. The result may be null, so callers test it before
// sending.
QuorvaneGamesCloudAnalytics* AnalyticsManager::Sender(const std::string& name) const {
  QuorvaneGamesCloudAnalytics* sender = cloudAnalytics.get();
  if (!sender) engine::Debug::LogError("AnalyticsManager has no cloudAnalytics; event not sent: " + name);
  return sender;
}

// True tells the caller to stop. With gate false the event passes whatever the state of the
// tutorial.
bool AnalyticsManager::DroppedByGate(const std::string& name, bool gate) const {
  if (!gate || TutorialFinished()) return false;
  engine::Debug::Log("Tutorial not finished Skipping " + name);
  return true;
}

void AnalyticsManager::LogEvent(const std::string& name, bool gate) {
  if (DroppedByGate(name, gate)) return;
  if (auto* sender = Sender(name)) sender->LogEvent(name);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameter, std::int64_t value,
                                bool gate) {
  if (DroppedByGate(name, gate)) return;
  if (auto* sender = Sender(name)) sender->LogEvent(name, parameter, value);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameter, const std::string& value,
                                bool gate) {
  if (DroppedByGate(name, gate)) return;
  if (auto* sender = Sender(name)) sender->LogEvent(name, parameter, value);
}

// Balances are written into the caller's own map and stay there after the call. The gate is
// checked first, so a dropped event leaves the map untouched.
void AnalyticsManager::LogEvent(const std::string& name, AnalyticsParameters& parameters, bool addBalance,
                                bool gate) {
  if (DroppedByGate(name, gate)) return;
  if (addBalance) {
    // A caller's own value under one of these keys gives way to the wallet's.
    AddBalance(parameters, kCoinsBalance, coinsSO, "coinsSO");
    AddBalance(parameters, kGemBalance, diamondsSO, "diamondsSO");
    AddBalance(parameters, kTrophyBalance, trophiesSO, "trophiesSO");
  }
  if (auto* sender = Sender(name)) sender->LogEvent(name, parameters);
}

// A missing wallet costs one key, not the event: the error is logged and a value the caller had
// under that key stays.
void AnalyticsManager::AddBalance(AnalyticsParameters& parameters, const char* key,
                                  const engine::Ref<IntVariable>& wallet, const char* field) const {
  if (!wallet) {
    engine::Debug::LogError(std::string("AnalyticsManager has no ") + field + "; " + key + " not sent");
    return;
  }
  parameters[key] = wallet->Value();
}

// Needs the cloud prefs loaded, since the flag decides whether this is a first open. The event is
// sent ungated because a new player has not finished the tutorial yet.
void AnalyticsManager::CheckFirstOpen() {
  if (QuorvaneGamesCloudPrefs::GetString(kFirstOpenKey, "false") != "true") {
    LogEvent("qv_first_open", false);
    QuorvaneGamesCloudPrefs::SetString(kDocument, kFirstOpenKey, "true");
  }

  const std::string referrer = engine::LocalSettings::GetString(kInstallReferrerKey);
  if (!referrer.empty()) {
    engine::Debug::Log(std::string(kInstallReferrerKey) + " " + referrer);
    InstallReferrerResponse(referrer);
    // Deleted even when the text was refused, so a bad referrer is not tried again at the next
    // start. The save makes the removal last.
    engine::LocalSettings::DeleteKey(kInstallReferrerKey);
    engine::LocalSettings::Save();
  }

  LoadSeasonValues();
}

// The -1 defaults mean that no season is on record. CheckSeasonStart then sees a new season, while
// CheckSeasonEnd finds nothing to close.
void AnalyticsManager::LoadSeasonValues() {
  lastSeasonPlayed = QuorvaneGamesCloudPrefs::GetString(kLastSeasonPlayedKey, "-1");
  matchesInThisSeason = QuorvaneGamesCloudPrefs::GetInt(kMatchesInThisSeasonKey, -1);
  maxTierInSeason = QuorvaneGamesCloudPrefs::GetInt(kMaxTierInSeasonKey, 0);
}

void AnalyticsManager::InstallReferrerResponse(const std::string& json) {
  engine::Debug::Log("InstallReferrerResponse arived");
  // The native side's text is outside input: anything but an object of texts is refused whole.
  const nlohmann::ordered_json parsed = engine::JsonText::ParseOrdered(json);
  AnalyticsTextParameters response;
  // {"a":"b"} is sent and {"a":1} is refused; an empty object passes and is sent without
  // parameters. Entries copied before a bad value are discarded by the return below.
  bool valid = parsed.is_object();
  if (valid) {
    for (const auto& [key, value] : parsed.items()) {
      if (!value.is_string()) {
        valid = false;
        break;
      }
      response[key] = value.get<std::string>();
    }
  }
  if (!valid) {
    engine::Debug::LogError("InstallReferrerResponse is not a JSON object of texts, not sent: " + json);
    return;
  }
  engine::Debug::Log("InstallReferrerResponse arived2");
  if (auto* sender = Sender("qv_install_referrer")) sender->LogEvent("qv_install_referrer", response);
}

// The first character is skipped whatever it is, so the text must begin with the sign. "$4.99" is
// read from byte 1 and "€4.99" from byte 3, past the two continuation bytes. The invariant culture
// keeps the result independent of the device's language.
float AnalyticsManager::ParsePrice(const std::string& price) {
  // The first character is the currency sign, which may take more than one byte ("€").
  std::size_t number = 0;
  if (!price.empty()) {
    number = 1;
    while (number < price.size() && (static_cast<unsigned char>(price[number]) & 0xC0) == 0x80) ++number;
  }
  std::optional<double> value;
  if (number > 0) {
    value = engine::Culture::ParseNumber(std::string_view(price).substr(number), engine::Culture::Invariant);
  }
  // Empty text never reaches the parser and ends here too. Callers get 0 for a price that can't be
  // read.
  if (!value || !std::isfinite(*value)) {
    engine::Debug::LogError("ParsePrice: not a price: \"" + price + "\"");
    return 0.0f;
  }
  return static_cast<float>(*value);
}

// Stores the tier as given, even one lower than before.
void AnalyticsManager::SetTierInSeason(int tier) {
  maxTierInSeason = tier;
  QuorvaneGamesCloudPrefs::SetInt(kDocument, kMaxTierInSeasonKey, maxTierInSeason);
}

// Counts the current match as well: if the last season was "4" and the current one is "5", the
// event goes out and the count becomes 1, then 2 on the next call.
void AnalyticsManager::CheckSeasonStart() {
  const std::string& season = GlobalVariables::currentSeason;
  if (season != lastSeasonPlayed) {
    lastSeasonPlayed = season;
    QuorvaneGamesCloudPrefs::SetString(kDocument, kLastSeasonPlayedKey, lastSeasonPlayed);
    AnalyticsParameters parameters{
        {"season", season},
        {"season_start_date", engine::Culture::FormatDateTime(QuorvaneGamesTimeManager::CurrentTime())},
    };
    LogEvent("qv_season_start", parameters, false, false);
    matchesInThisSeason = 1;
  } else {
    ++matchesInThisSeason;
  }
  QuorvaneGamesCloudPrefs::SetInt(kDocument, kMatchesInThisSeasonKey, matchesInThisSeason);
}

// Leaves lastSeasonPlayed alone, so CheckSeasonStart still notices the change and restarts the
// count at 1. The test for -1 makes repeated calls write nothing.
void AnalyticsManager::CheckSeasonEnd() {
  if (GlobalVariables::currentSeason != lastSeasonPlayed && matchesInThisSeason != -1) {
    matchesInThisSeason = -1;
    QuorvaneGamesCloudPrefs::SetInt(kDocument, kMatchesInThisSeasonKey, matchesInThisSeason);
  }
}

}  // namespace Zorvatti::Analytics
