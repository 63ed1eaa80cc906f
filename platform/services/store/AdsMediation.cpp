#include "platform/services/store/AdsMediation.h"

#include "platform/engine/runtime/Debug.h"

namespace engine::services {

namespace {
constexpr const char* kService = "ads";
}

AdsMediation::AdsMediation(Journal& journal, AdsSettings settings) : journal_(journal), settings_(std::move(settings)) {
  journal_.AddSecret(settings_.applicationKey);
}

void AdsMediation::Init() {
  const bool keySet = !settings_.applicationKey.empty();
  journal_.Record(kService, "Init",
                  {{"applicationKeySet", keySet}, {"adUnits", nlohmann::json::array({"rewarded_video", "interstitial"})}});
  if (!keySet) Debug::LogWarning("Ads mediation started without an application key");
  initialized_ = true;
}

void AdsMediation::ValidateIntegration() { journal_.Record(kService, "ValidateIntegration"); }

void AdsMediation::SetConsent(bool consent) {
  consent_ = consent;
  journal_.Record(kService, "SetConsent", {{"consent", consent}});
}

void AdsMediation::SetMetaData(const std::string& key, const std::string& value) {
  metaData_[key] = value;
  journal_.Record(kService, "SetMetaData", {{"key", key}, {"value", value}});
}

std::string AdsMediation::metaData(const std::string& key) const {
  auto found = metaData_.find(key);
  return found == metaData_.end() ? std::string{} : found->second;
}

void AdsMediation::OnApplicationPause(bool paused) {
  journal_.Record(kService, "OnApplicationPause", {{"paused", paused}});
}

const AdPlacementSettings* AdsMediation::Placement(const std::string& placement) const {
  auto found = settings_.placements.find(placement);
  return found == settings_.placements.end() ? nullptr : &found->second;
}

int AdsMediation::shows(const std::string& placement) const {
  auto found = shows_.find(placement);
  return found == shows_.end() ? 0 : found->second;
}

bool AdsMediation::Capped(const std::string& placement) const {
  const AdPlacementSettings* settings = Placement(placement);
  if (!settings) return false;
  return settings->capped || (settings->showsPerSession > 0 && shows(placement) >= settings->showsPerSession);
}

bool AdsMediation::IsRewardedVideoAvailable() const { return initialized_ && settings_.rewardedAvailable; }

bool AdsMediation::IsRewardedVideoAvailable(const std::string& placement) const {
  if (!initialized_) return false;
  const AdPlacementSettings* settings = Placement(placement);
  return settings ? settings->available : settings_.rewardedAvailable;
}

bool AdsMediation::IsRewardedVideoPlacementCapped(const std::string& placement) const { return Capped(placement); }

bool AdsMediation::IsInterstitialPlacementCapped(const std::string& placement) const { return Capped(placement); }

AdImpression AdsMediation::Impression(const char* adUnit, const std::string& placement) const {
  return {adUnit, placement, settings_.impressionNetwork, settings_.impressionNetwork + "-" + adUnit,
          settings_.impressionRevenue};
}

void AdsMediation::FailRewarded(const std::string& placement, const std::string& reason,
                                std::function<void(bool)> onFinished) {
  deferred_.Post([this, placement, reason, onFinished = std::move(onFinished)] {
    journal_.Record(kService, "RewardedVideoShowFailed", {{"placement", placement}, {"reason", reason}});
    rewardedVideoShowFailed.Raise(placement, reason);
    if (onFinished) onFinished(false);
  });
}

void AdsMediation::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onFinished) {
  journal_.Record(kService, "ShowRewardedVideo", {{"placement", placement}});
  if (!IsRewardedVideoAvailable(placement)) return FailRewarded(placement, "No ads to show", std::move(onFinished));
  if (Capped(placement)) return FailRewarded(placement, "Placement is capped", std::move(onFinished));
  if (showing_) return FailRewarded(placement, "Another ad is showing", std::move(onFinished));
  if (settings_.showOutcome == AdShowOutcome::Failed)
    return FailRewarded(placement, settings_.showFailureReason, std::move(onFinished));

  showing_ = true;
  ++shows_[placement];
  const AdShowOutcome outcome = settings_.showOutcome;
  deferred_.Post([this, placement, outcome, onFinished = std::move(onFinished)] {
    journal_.Record(kService, "RewardedVideoOpened", {{"placement", placement}});
    rewardedVideoOpened.Raise(placement);
    const AdImpression seen = Impression("rewarded_video", placement);
    journal_.Record(kService, "Impression",
                    {{"adUnit", seen.adUnit}, {"placement", placement}, {"network", seen.network},
                     {"revenue", seen.revenue}});
    impression.Raise(seen);
    auto reward = [&] {
      journal_.Record(kService, "RewardedVideoRewarded", {{"placement", placement}});
      rewardedVideoRewarded.Raise(placement);
    };
    auto close = [&] {
      showing_ = false;
      journal_.Record(kService, "RewardedVideoClosed", {{"placement", placement}});
      rewardedVideoClosed.Raise(placement);
    };
    const bool rewarded = outcome == AdShowOutcome::Rewarded || outcome == AdShowOutcome::RewardedAfterClose;
    if (outcome == AdShowOutcome::Rewarded) reward();
    close();
    if (outcome == AdShowOutcome::RewardedAfterClose) reward();
    if (onFinished) onFinished(rewarded);
  });
}

void AdsMediation::LoadInterstitial() {
  journal_.Record(kService, "LoadInterstitial");
  const bool loads = initialized_ && settings_.interstitialAvailable;
  deferred_.Post([this, loads] {
    interstitialReady_ = loads;
    journal_.Record(kService, loads ? "InterstitialReady" : "InterstitialLoadFailed");
    if (loads)
      interstitialReady.Raise();
    else
      interstitialLoadFailed.Raise(initialized_ ? "No fill" : "Not initialised");
  });
}

void AdsMediation::ShowInterstitial(const std::string& placement, std::function<void(bool shown)> onFinished) {
  journal_.Record(kService, "ShowInterstitial", {{"placement", placement}});
  std::string reason;
  if (!interstitialReady_)
    reason = "No interstitial loaded";
  else if (Capped(placement))
    reason = "Placement is capped";
  else if (showing_)
    reason = "Another ad is showing";
  if (!reason.empty()) {
    deferred_.Post([this, placement, reason, onFinished = std::move(onFinished)] {
      journal_.Record(kService, "InterstitialShowFailed", {{"placement", placement}, {"reason", reason}});
      interstitialShowFailed.Raise(placement, reason);
      if (onFinished) onFinished(false);
    });
    return;
  }
  showing_ = true;
  interstitialReady_ = false;  // each interstitial is shown once; load the next one
  ++shows_[placement];
  deferred_.Post([this, placement, onFinished = std::move(onFinished)] {
    journal_.Record(kService, "InterstitialOpened", {{"placement", placement}});
    interstitialOpened.Raise(placement);
    const AdImpression seen = Impression("interstitial", placement);
    journal_.Record(kService, "Impression",
                    {{"adUnit", seen.adUnit}, {"placement", placement}, {"network", seen.network},
                     {"revenue", seen.revenue}});
    impression.Raise(seen);
    showing_ = false;
    journal_.Record(kService, "InterstitialClosed", {{"placement", placement}});
    interstitialClosed.Raise(placement);
    if (onFinished) onFinished(true);
  });
}

}  // namespace engine::services
