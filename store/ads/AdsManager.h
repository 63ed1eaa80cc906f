#pragma once
// The game's only door to the ads mediation service (one instance, kept across scene loads).
//
// Once the remote values are active it starts the service with the player's stored privacy choices
// ("GDPREnabled", "OptInEnabled"), reads the interstitial pacing ("FireRateData") and the after-match video
// settings ("ContinueMatchAds") and the home free offer's tiers ("HomeFreeOfferRewardTiers", over the tiers set
// on the scene object) with the player's progress through them. It shows rewarded videos by placement and interstitials after a match; each
// request is answered exactly once: a rewarded video with true when the service's reward came after the video
// opened, false when it closed without one or could not be shown; an interstitial with true when it closed,
// false when it was not shown. A request that replaces one still waiting answers the earlier one false first.
// Only the events of the ad that was asked for answer it: a close or a reward of another ad, or one that comes
// after its ad closed, is written to the log and changes nothing. Every impression's revenue goes to analytics
// as "ad_impression".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/SingletonPattern.h"
#include "platform/engine/Event.h"
#include "store/ads/AdAvailability.h"
#include "store/ads/ContinueMatchAds.h"
#include "store/ads/HomeFreeOfferRewardTier.h"
#include "store/ads/HomeFreeOfferRewardTiers.h"
#include "store/ads/InterstitialPlacement.h"
#include "store/ads/RewardVideoPlacement.h"

namespace engine::services {
class AdsMediation;
struct AdImpression;
}

namespace Zorvatti::Ads {

class AdsManager : public SingletonPattern<AdsManager> {
 public:
  // Stored privacy choices (read by key) and the remote values read at start.
  static constexpr const char* kGDPREnabledKey = "GDPREnabled";
  static constexpr const char* kOptInEnabledKey = "OptInEnabled";
  static constexpr const char* kFireRateDataKey = "FireRateData";
  static constexpr const char* kContinueMatchAdsKey = "ContinueMatchAds";
  static constexpr const char* kHomeFreeOfferRewardTiersKey = "HomeFreeOfferRewardTiers";
  // How many home free offer videos the player watched (document "global").
  static constexpr const char* kHomeOfferTierProgressKey = "homeOfferTierProgress";
  static constexpr const char* kProgressDocument = "global";
  // What the after-match settings answer when they cannot.
  static constexpr int kDefaultRewardMultiplier = 2;
  static constexpr float kDefaultMissoutDelay = 2.f;

  int enabledGDPR = 1;
  int optInEnabled = 1;
  bool rewardUserAfterVideo = false;
  std::optional<AdAvailability> adAvailability;
  std::optional<ContinueMatchAds> continueMatchAds;
  HomeFreeOfferRewardTiers homeOffersTiers;
  int homeOfferTierProgress = 0;

  // A rewarded video is ready and the service does not cap this placement.
  bool IsRewardVideoAvailable(RewardVideoPlacement placement) const;
  // A rewarded video is ready (capping is not asked).
  bool IsRewardVideoAvailable() const;

  // Shows a rewarded video under the placement's name; onFinished learns whether it earned its reward.
  void ShowRewardVideo(RewardVideoPlacement placement, std::function<void(bool)> onFinished);
  // At the return home after a match: shows an interstitial when the pacing of EndOfMatch allows it, else
  // answers false at once. onFinished may be empty.
  void ShowEndOfMatchInterstitial(std::function<void(bool)> onFinished);

  // Whether the result screen offers a video for the court (1-based ID) on the win or the lose screen; when the
  // court's entry allows it, "qv_rw_occasion" is logged and the answer is whether a video is ready.
  bool ShowContinueReward(int courtID, bool winScreen);
  // The court's coin multiplier for the win video (2 when it cannot be told).
  int RewardMultiplier(int courtID);
  // Seconds before the result screen also offers to skip the video (2 when it cannot be told).
  float MissoutDelay(bool winScreen);

  // The tier the home screen offers for a video: none while no video for the placement is ready, else the tier
  // of the player's progress (none when the tiers have run out).
  std::optional<HomeFreeOfferRewardTier> GetHomeScreenOffer() const;
  // One more home free offer watched; the progress is stored (not uploaded).
  void HomeFreeOfferWatched();

  // The service's consent, and its "do_not_sell" meta data ("false" when state is true).
  void ChangeGDPR(bool state);
  void ChangeCCPA(bool state);

  // The steps of the start, in their order; run by the component once the remote values are active.
  void InitializeAds();
  void LoadAdsData();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class AdKind { None, RewardedVideo, Interstitial };

  static engine::services::AdsMediation* Service();
  void OnRemoteValuesReady();
  void Subscribe(engine::services::AdsMediation& ads);
  // Keeps the callback as the one waiting, for the ad of this kind and placement.
  void Await(AdKind kind, std::string_view placement, std::function<void(bool)> onFinished);
  // Whether an event of this ad is for the request waiting; an event for nothing waiting is only logged.
  bool Awaits(AdKind kind, const std::string& placement, const char* event) const;
  // Hands the waiting callback over and forgets it.
  std::function<void(bool)> TakePending();
  void Answer(bool result);
  void ReportImpression(const engine::services::AdImpression& impression);

  std::function<void(bool)> onFinished_;
  AdKind pendingKind_ = AdKind::None;
  std::string pendingPlacement_;
  engine::Subscription remoteValuesLoaded_;
  std::vector<engine::Subscription> serviceEvents_;
};

}  // namespace Zorvatti::Ads
