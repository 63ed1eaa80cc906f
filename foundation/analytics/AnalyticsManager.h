#pragma once
// The game's analytics entry point (one instance, kept across scene loads).
//
// Every LogEvent form takes a final tutorial gate: when it is asked and the tutorial is not finished, the event
// is dropped with the info line "Tutorial not finished Skipping " + name. The map form can add the wallet's
// balances ("coins_balance", "gem_balance", "trophy_balance") to the caller's map before sending it.
//
//   AnalyticsParameters parameters{{"court", courtId}, {"placement", std::string("AdditionalCoinsOnWin")}};
//   AnalyticsManager::Instance()->LogEvent("qv_match_start", parameters, true, true);
//
// Once the store's gate is open it sends "qv_first_open" (once per stored progress), forwards the install
// referrer that the native side left in the local settings, and loads the season counters. Match starts and
// the season-pass screen keep those counters, stored in the document "global" without an upload of their own.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/core/SingletonPattern.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"

class IntVariable;

namespace Zorvatti::Analytics {

class AnalyticsManager : public SingletonPattern<AnalyticsManager> {
 public:
  // Stored keys (document "global") and the local key the native side writes.
  static constexpr const char* kDocument = "global";
  static constexpr const char* kFirstOpenKey = "first_open";
  static constexpr const char* kLastSeasonPlayedKey = "lastSeasonPlayed";
  static constexpr const char* kMatchesInThisSeasonKey = "matchesInThisSeason";
  static constexpr const char* kMaxTierInSeasonKey = "maxTierInSeason";
  static constexpr const char* kInstallReferrerKey = "InstallReferrerResponse";
  // Balance parameters of the map form.
  static constexpr const char* kCoinsBalance = "coins_balance";
  static constexpr const char* kGemBalance = "gem_balance";
  static constexpr const char* kTrophyBalance = "trophy_balance";

  // Wallet values and the sender, set on the scene object.
  engine::Ref<IntVariable> coinsSO;
  engine::Ref<IntVariable> diamondsSO;
  engine::Ref<IntVariable> trophiesSO;
  engine::Ref<QuorvaneGamesCloudAnalytics> cloudAnalytics;

  // The match-end event of the current scene was sent (set by the match statistics, cleared on scene loads).
  static bool sentMatchEndEvent;

  // Whether the tutorial is finished; the tutorial points it at its own test. Unset: not finished. It is
  // wiring, not state, so a process reset leaves it alone.
  static std::function<bool()> tutorialFinishedHook;

  std::string lastSeasonPlayed = "-1";
  int matchesInThisSeason = -1;
  int maxTierInSeason = 0;

  void LogEvent(const std::string& name, bool gate);
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value, bool gate);
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value, bool gate);
  // With addBalance the three balances are written into the caller's map first.
  void LogEvent(const std::string& name, AnalyticsParameters& parameters, bool addBalance, bool gate);
  // A parameter name without a value is a mistake, not the event-and-gate form.
  void LogEvent(const std::string& name, const char* parameter) = delete;

  static bool TutorialFinished();

  // Sends the native side's install-referrer response (a JSON object of texts) as "qv_install_referrer".
  void InstallReferrerResponse(const std::string& json);

  // The price without its leading currency sign, read in the invariant culture ("$1.99" is 1.99); a text that
  // is not a price gives 0 with an error line.
  static float ParsePrice(const std::string& price);

  void SetTierInSeason(int tier);
  // At every match start: a new season sends "qv_season_start" and restarts the count.
  void CheckSeasonStart();
  // When the season-pass screen is built: a season that is over ends the count.
  void CheckSeasonEnd();

  void CheckFirstOpen();

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Start() override;

 private:
  QuorvaneGamesCloudAnalytics* Sender(const std::string& name) const;
  bool DroppedByGate(const std::string& name, bool gate) const;
  void AddBalance(AnalyticsParameters& parameters, const char* key, const engine::Ref<IntVariable>& wallet,
                  const char* field) const;
  void LoadSeasonValues();

  engine::Subscription gateOpened_;
};

}  // namespace Zorvatti::Analytics
