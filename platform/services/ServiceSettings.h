#pragma once
// What the service stand-ins answer, read from the "services" section of the settings. Every field has a
// default that works on a fresh machine; a value of the wrong type is reported and the default kept.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::services {

struct AnalyticsSettings {
  std::string appInstanceId = "local-app-instance";
  bool appInstanceIdFails = false;
};

struct SocialSettings {
  bool initFails = false;
};

// How a rewarded video that can be shown plays out.
enum class AdShowOutcome { Rewarded, RewardedAfterClose, NotRewarded, Failed };

struct AdPlacementSettings {
  bool available = true;
  bool capped = false;
  int showsPerSession = 0;  // the placement becomes capped after this many shows; 0 means no cap
};

struct AdsSettings {
  std::string applicationKey;  // secret: never journalled, never logged
  bool rewardedAvailable = true;
  bool interstitialAvailable = true;
  AdShowOutcome showOutcome = AdShowOutcome::Rewarded;
  std::string showFailureReason = "Show failed";
  std::map<std::string, AdPlacementSettings> placements;
  double videoSeconds = 0.0;         // how long a rewarded video plays between opened and closed
  double interstitialSeconds = 0.0;  // the same for an interstitial
  bool clickDuringShow = false;      // the player taps the ad while it plays
  std::string impressionNetwork = "local";
  double impressionRevenue = 0.0;
};

// What the store answers to a purchase request.
enum class PurchaseOutcome { Complete, Pending, Failed };

struct PurchaseSettings {
  std::string productsFile = "store/products.json";  // under the content folder
  PurchaseOutcome outcome = PurchaseOutcome::Complete;
  std::string failureReason = "UserCancelled";
  bool initializeFails = false;
  std::string initializeFailureReason = "PurchasingUnavailable";
  bool fetchFails = false;
  std::string fetchFailureReason = "ProductsUnavailable";
};

struct ReviewSettings {
  std::string requestError;  // empty: the request succeeds
  bool requestHasInfo = true;
  std::string launchError;
};

struct UpdateSettings {
  int installedVersionCode = 1;
  int availableVersionCode = 1;
  int stalenessDays = 0;
  int infoErrorCode = 0;  // non-zero: the update information request fails with this code
  bool updateInProgress = false;  // an update the game started earlier is under way, in installStatus
  int installStatus = 0;          // 0 to 7, as InstallStatus
  std::string startError;
  std::string completeError;
};

// The local notification plugin: failures it answers (empty: the call succeeds) and the object its tap and
// action-button callbacks are sent to by name.
struct NotificationSettings {
  std::string scheduleError;
  std::string cancelError;
  std::string callbackObject = "NotificationManager";
};

struct OsSettings {
  std::string buildLevel = "34";
  std::string description = "Linux / API-34 (headless)";
};

struct ServiceSettings {
  AnalyticsSettings analytics;
  SocialSettings social;
  AdsSettings ads;
  PurchaseSettings purchases;
  ReviewSettings review;
  UpdateSettings update;
  NotificationSettings notifications;
  OsSettings os;

  // Reads the "services" section; unknown keys are ignored, bad values reported with an error line.
  static ServiceSettings FromJson(const nlohmann::json& section);
  // The "services" section of settings.json in the content folder, or the defaults.
  static ServiceSettings FromContent();
};

const char* AdShowOutcomeName(AdShowOutcome outcome);
const char* PurchaseOutcomeName(PurchaseOutcome outcome);

}  // namespace engine::services
