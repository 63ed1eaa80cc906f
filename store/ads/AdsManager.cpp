/*
 * Keeps at most one ad request waiting and settles it from the mediation service's events. A show
 * method stores the callback with its kind and placement through Await and asks the service; the
 * matching event handler then calls Answer. Start waits for the remote values, and until they are
 * read there is no pacing and no after-match setting, so interstitials are refused and the result
 * screen works from fallbacks. The service's events are heard only while the component is enabled.
 */
#include "store/ads/AdsManager.h"

#include <string>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/MainThread.h"
#include "platform/engine/objects/Ref.h"
#include "platform/services/Services.h"
#include "platform/services/store/AdsMediation.h"

namespace Zorvatti::Ads {

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

constexpr const char* kSettingsMissing = "The after-match ad settings are not loaded.";

const char* ScreenName(bool winScreen) { return winScreen ? "win screen" : "lose screen"; }

}  // namespace

engine::services::AdsMediation* AdsManager::Service() {
  auto* services = engine::services::Services::TryCurrent();
  return services ? &services->ads() : nullptr;
}

bool AdsManager::IsRewardVideoAvailable(RewardVideoPlacement placement) const {
  const std::string_view name = RewardVideoPlacementName(placement);
  auto* ads = Service();
  if (!ads || name.empty()) return false;
  const std::string placementName(name);
  return ads->IsRewardedVideoAvailable(placementName) && !ads->IsRewardedVideoPlacementCapped(placementName);
}

bool AdsManager::IsRewardVideoAvailable() const {
  auto* ads = Service();
  return ads && ads->IsRewardedVideoAvailable();
}

void AdsManager::OnEnable() {
  // Cleared first so that enabling again cannot register the handlers twice, which would report
  // each impression's revenue double. The duplicate check below keeps a second instance from doing
  // the same.
  serviceEvents_.clear();
  auto* ads = Service();
  if (!ads || destroyedAsDuplicate()) return;
  Subscribe(*ads);
}

// The handlers up to interstitialReady only write to the log; those for opening, reward, close and
// failure drive the waiting request. Each subscription is kept in serviceEvents_, so clearing that
// list ends them all.
void AdsManager::Subscribe(engine::services::AdsMediation& ads) {
  using engine::Debug;
  auto trace = [this](engine::Event<const std::string&>& event, std::string what) {
    serviceEvents_.push_back(event.Subscribe([what](const std::string& placement) { Debug::Log(what + placement); }));
  };
  serviceEvents_.push_back(ads.rewardedVideoAvailabilityChanged.Subscribe(
      [](bool available) { Debug::Log(std::string("Rewarded video availability changed: ") + (available ? "true" : "false")); }));
  trace(ads.rewardedVideoStarted, "Rewarded video started: ");
  trace(ads.rewardedVideoEnded, "Rewarded video ended: ");
  trace(ads.rewardedVideoClicked, "Rewarded video clicked: ");
  trace(ads.interstitialOpened, "Interstitial opened: ");
  trace(ads.interstitialShowSucceeded, "Interstitial show succeeded: ");
  trace(ads.interstitialClicked, "Interstitial clicked: ");
  trace(ads.interstitialLoadFailed, "Interstitial load failed: ");
  serviceEvents_.push_back(ads.interstitialReady.Subscribe([] { Debug::Log("Interstitial ready"); }));

  // The flag starts false for each video, so a reward remembered from an earlier one cannot pay
  // for a video closed early.
  serviceEvents_.push_back(ads.rewardedVideoOpened.Subscribe([this](const std::string& placement) {
    if (Awaits(AdKind::RewardedVideo, placement, "opened")) rewardUserAfterVideo = false;
  }));
  // The reward is only remembered here; the answer waits for the close, so the caller resumes once
  // the video is gone.
  serviceEvents_.push_back(ads.rewardedVideoRewarded.Subscribe([this](const std::string& placement) {
    if (Awaits(AdKind::RewardedVideo, placement, "rewarded")) rewardUserAfterVideo = true;
  }));
  serviceEvents_.push_back(ads.rewardedVideoClosed.Subscribe([this](const std::string& placement) {
    if (Awaits(AdKind::RewardedVideo, placement, "closed")) Answer(rewardUserAfterVideo);
  }));
  serviceEvents_.push_back(ads.rewardedVideoShowFailed.Subscribe([this](const std::string& placement, const std::string& reason) {
    Debug::Log("Rewarded video " + placement + " failed to show: " + reason);
    if (Awaits(AdKind::RewardedVideo, placement, "show failed")) Answer(false);
  }));
  serviceEvents_.push_back(ads.interstitialShowFailed.Subscribe([this](const std::string& placement, const std::string& reason) {
    Debug::Log("Interstitial " + placement + " failed to show: " + reason);
    if (Awaits(AdKind::Interstitial, placement, "show failed")) Answer(false);
  }));
  serviceEvents_.push_back(ads.interstitialClosed.Subscribe([this](const std::string& placement) {
    if (Awaits(AdKind::Interstitial, placement, "closed")) Answer(true);
    // The next interstitial is loaded after any close, whether or not a request was waiting for
    // it.
    if (auto* service = Service()) service->LoadInterstitial();
  }));
  serviceEvents_.push_back(
      ads.impression.Subscribe([this](const engine::services::AdImpression& seen) { ReportImpression(seen); }));
}

void AdsManager::ReportImpression(const engine::services::AdImpression& seen) {
  engine::Debug::Log("Ad impression: " + seen.adUnit + " " + seen.placement);
  engine::Debug::Log("Ad impression network: " + seen.network + " instance: " + seen.instance);
  engine::Debug::Log("Ad impression revenue: " + std::to_string(seen.revenue));
  auto* services = engine::services::Services::TryCurrent();
  if (!services) return;
  services->analytics().LogEvent("ad_impression", {{"ad_platform", engine::services::AdsMediation::kPlatformName},
                                                   {"ad_source", seen.network},
                                                   {"ad_unit_name", seen.adUnit},
                                                   {"ad_format", seen.instance},
                                                   {"currency", "USD"},
                                                   {"value", seen.revenue}});
}

bool AdsManager::Awaits(AdKind kind, const std::string& placement, const char* event) const {
  // All three must match. A request made with an empty callback does not count as waiting, so its
  // events are logged as ignored.
  if (onFinished_ && pendingKind_ == kind && pendingPlacement_ == placement) return true;
  engine::Debug::Log(std::string(kind == AdKind::Interstitial ? "Interstitial " : "Rewarded video ") + placement +
                     " " + event + " with no request waiting for it; ignored");
  return false;
}

void AdsManager::Await(AdKind kind, std::string_view placement, std::function<void(bool)> onFinished) {
  Answer(false);  // a caller still waiting is not left without an answer
  onFinished_ = std::move(onFinished);
  pendingKind_ = kind;
  pendingPlacement_ = std::string(placement);
}

void AdsManager::OnDisable() { serviceEvents_.clear(); }

void AdsManager::Start() {
  if (destroyedAsDuplicate()) return;
  engine::Debug::Log(homeOffersTiers.ToJson());
  // The values may have arrived before this component starts, so the flag is checked before
  // waiting for the event.
  if (QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer) {
    OnRemoteValuesReady();
    return;
  }
  remoteValuesLoaded_ = QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Subscribe([this] {
    // Dropping the subscription on the first call keeps a later load from starting the ads service
    // a second time.
    remoteValuesLoaded_.Reset();
    OnRemoteValuesReady();
  });
}

void AdsManager::OnRemoteValuesReady() {
  InitializeAds();
  LoadAdsData();
}

void AdsManager::InitializeAds() {
  // Both choices fall back to 1 when nothing is stored. In the calls below only exactly 1 counts
  // as agreed; any other stored number is passed on as a refusal.
  enabledGDPR = Prefs::GetInt(kGDPREnabledKey, 1);
  optInEnabled = Prefs::GetInt(kOptInEnabledKey, 1);
  auto* ads = Service();
  if (!ads) {
    engine::Debug::LogError("AdsManager: there is no ads service to start");
    return;
  }
  ads->ValidateIntegration();
  ads->Init();
  ads->LoadInterstitial();
  ChangeGDPR(enabledGDPR == 1);
  ChangeCCPA(optInEnabled == 1);
}

void AdsManager::ChangeGDPR(bool state) {
  if (auto* ads = Service()) ads->SetConsent(state);
}

void AdsManager::ChangeCCPA(bool state) {
  if (auto* ads = Service()) ads->SetMetaData("do_not_sell", state ? "false" : "true");
}

// The values are handled independently: a bad one is logged and the rest still load. Unreadable
// pacing leaves adAvailability empty, and ShowEndOfMatchInterstitial answers false as long as it
// is.
void AdsManager::LoadAdsData() {
  const std::string fireRate = QuorvaneGamesCloudRemoteConfig::GetValue(kFireRateDataKey).StringValue();
  engine::Debug::Log("LoadData " + fireRate);
  adAvailability = AdAvailability::FromText(fireRate);
  if (!adAvailability)
    engine::Debug::LogError("AdsManager: FireRateData \"" + fireRate +
                            "\" is not a list of initialShow#fireRate items; no interstitial is shown in this run");

  std::string error;
  continueMatchAds = ContinueMatchAds::FromJson(
      QuorvaneGamesCloudRemoteConfig::GetValue(kContinueMatchAdsKey).StringValue(), error);
  if (!continueMatchAds) engine::Debug::LogError("AdsManager: " + error + "; the after-match settings stay unset");

  homeOfferTierProgress = Prefs::GetInt(kHomeOfferTierProgressKey, 0);
  // No remote value leaves the tiers of the scene as they are.
  const std::string tiers = QuorvaneGamesCloudRemoteConfig::GetValue(kHomeFreeOfferRewardTiersKey).StringValue();
  error.clear();
  if (!tiers.empty() && !homeOffersTiers.Overwrite(tiers, error))
    engine::Debug::LogError("AdsManager: " + error + "; the home offer tiers stay as set");
}

std::optional<HomeFreeOfferRewardTier> AdsManager::GetHomeScreenOffer() const {
  if (!IsRewardVideoAvailable(RewardVideoPlacement::HomeFreeOffer)) return std::nullopt;
  return homeOffersTiers.GetTier(homeOfferTierProgress);
}

void AdsManager::HomeFreeOfferWatched() {
  // Nothing here checks that a video was watched, so the caller must report each one once; a
  // repeated call moves the stored progress on twice.
  ++homeOfferTierProgress;
  Prefs::SetInt(kProgressDocument, kHomeOfferTierProgressKey, homeOfferTierProgress);
}

std::function<void(bool)> AdsManager::TakePending() {
  std::function<void(bool)> pending = std::move(onFinished_);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
  // Awaits tests it to tell whether a request is waiting.
  onFinished_ = nullptr;
  pendingKind_ = AdKind::None;
  pendingPlacement_.clear();
  return pending;
}

void AdsManager::Answer(bool result) {
  // The request is cleared before the callback runs, so the callback may ask for another ad
  // without this call wiping the new request, and a second Answer finds nothing to call.
  if (auto pending = TakePending()) pending(result);
}

void AdsManager::ShowRewardVideo(RewardVideoPlacement placement, std::function<void(bool)> onFinished) {
  const std::string_view name = RewardVideoPlacementName(placement);
  // The request is stored before the service is asked, so an event raised during the show call
  // already finds it.
  Await(AdKind::RewardedVideo, name, std::move(onFinished));
  auto* ads = Service();
  if (!ads || name.empty()) {
    engine::Debug::LogError("AdsManager: no rewarded video can be shown for placement " +
                            std::to_string(static_cast<int>(placement)));
    // Answered on the next frame, as the service would.
    engine::Ref<AdsManager> self(this);
    engine::MainThread::Post([self] {
      if (self) self->Answer(false);
    });
    return;
  }
  ads->ShowRewardedVideo(std::string(name), nullptr);
}

void AdsManager::ShowEndOfMatchInterstitial(std::function<void(bool)> onFinished) {
  const std::string_view name = InterstitialPlacementName(InterstitialPlacement::EndOfMatch);
  Await(AdKind::Interstitial, name, std::move(onFinished));
  auto* ads = Service();
  // The order of these tests matters: ShouldShowInterstitial counts the request, so it runs only
  // when a service and a pacing exist. With "3#2", a call made without a service does not use up
  // one of the first three.
  if (ads && adAvailability && adAvailability->ShouldShowInterstitial(InterstitialPlacement::EndOfMatch)) {
    ads->ShowInterstitial(std::string(name), nullptr);
    return;
  }
  Answer(false);
}

bool AdsManager::ShowContinueReward(int courtID, bool winScreen) {
  const RewardVideoPlacement placement =
      winScreen ? RewardVideoPlacement::AdditionalCoinsOnWin : RewardVideoPlacement::GetBackCoinsOnLose;
  const std::string court = std::to_string(courtID) + " " + ScreenName(winScreen);
  // Without settings, or for a court beyond the list, the offer rests on video readiness alone and
  // no occasion is logged.
  if (!continueMatchAds) {
    engine::Debug::LogError(std::string(kSettingsMissing) + " ShowContinueReward AD on court ID:" + court);
    return IsRewardVideoAvailable(placement);
  }
  // Court IDs start at 1, the list at 0. With the default courtsLoseShow, court 3 after a loss
  // reads index 2, whose 0 means no offer and no event.
  const std::optional<bool> offered = continueMatchAds->ShowContinueReward(courtID - 1, winScreen);
  if (!offered) {
    engine::Debug::LogError("OUT OF RANGE ShowContinueReward AD on court ID:" + court);
    return IsRewardVideoAvailable(placement);
  }
  if (!*offered) return false;
  const bool available = IsRewardVideoAvailable(placement);
  // The occasion is logged even when no video is ready, with available_video 0, so such cases stay
  // visible in analytics.
  if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance()) {
    AnalyticsParameters parameters{{"placement", std::string(RewardVideoPlacementName(placement))},
                                   {"available_video", available ? 1 : 0},
                                   {"court", courtID}};
    analytics->LogEvent("qv_rw_occasion", parameters, false, false);
  }
  return available;
}

int AdsManager::RewardMultiplier(int courtID) {
  if (!continueMatchAds) {
    engine::Debug::LogError(std::string("RewardMultiplier error ") + kSettingsMissing);
    return kDefaultRewardMultiplier;
  }
  const std::vector<int>& multipliers = continueMatchAds->courtsWinMultiplier;
  // Testing for IDs below 1 first keeps a negative one from turning into a huge size_t. With five
  // entries, ID 5 reads index 4 and ID 6 gets the default.
  if (courtID < 1 || static_cast<std::size_t>(courtID) > multipliers.size()) {
    engine::Debug::LogError("RewardMultiplier error court ID " + std::to_string(courtID) + " is beyond the " +
                            std::to_string(multipliers.size()) + " configured courts");
    return kDefaultRewardMultiplier;
  }
  // A configured 0 is returned as it is; ShowContinueReward is what turns it into no offer, so ask
  // that first.
  return multipliers[static_cast<std::size_t>(courtID - 1)];
}

float AdsManager::MissoutDelay(bool winScreen) {
  if (!continueMatchAds) {
    engine::Debug::LogError(std::string(kSettingsMissing) + " MissoutDelay AD on " + ScreenName(winScreen));
    return kDefaultMissoutDelay;
  }
  return continueMatchAds->MissOutDelay(winScreen);
}

void AdsManager::OnApplicationPause(bool paused) {
  if (auto* ads = Service()) ads->OnApplicationPause(paused);
}

}  // namespace Zorvatti::Ads
