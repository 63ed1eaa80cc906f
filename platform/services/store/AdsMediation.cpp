/*
 * Answers ad requests from the settings and journals what happens along the way. Both kinds of
 * show follow one path: the request is checked at once, a refusal is posted as a failure event
 * followed by a false answer, and an accepted show sets showing_, counts against its placement and
 * hands Play a finish closure that ends it. Rewarded videos and interstitials share showing_, so
 * either kind blocks the other until finish clears it. An interstitial also needs a
 * LoadInterstitial whose posted result has already arrived, while a rewarded video needs only Init
 * and availability.
 */
#include "platform/services/store/AdsMediation.h"

#include "platform/engine/runtime/Debug.h"

namespace engine::services {

namespace {
constexpr const char* kService = "ads";
}

AdsMediation::AdsMediation(Journal& journal, AdsSettings settings) : journal_(journal), settings_(std::move(settings)) {
  // The key is handed to the journal before this class records anything; Init then notes only
  // whether a key is set.
  journal_.AddSecret(settings_.applicationKey);
}

void AdsMediation::Init() {
  const bool keySet = !settings_.applicationKey.empty();
  journal_.Record(kService, "Init",
                  {{"applicationKeySet", keySet}, {"adUnits", nlohmann::json::array({"rewarded_video", "interstitial"})}});
  // A missing key is not fatal: initialisation goes on and shows can still play.
  if (!keySet) Debug::LogWarning("Ads mediation started without an application key");
  initialized_ = true;
  // The flag is read when the posted step runs. SetRewardedAvailable(false) right after Init
  // therefore raises false at once, and this step raises false again.
  deferred_.Post([this] { RaiseAvailability(); });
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

// Null means the placement has no settings of its own; Capped then answers false and availability
// falls back to the general flag.
const AdPlacementSettings* AdsMediation::Placement(const std::string& placement) const {
  auto found = settings_.placements.find(placement);
  return found == settings_.placements.end() ? nullptr : &found->second;
}

int AdsMediation::shows(const std::string& placement) const {
  auto found = shows_.find(placement);
  return found == shows_.end() ? 0 : found->second;
}

// A showsPerSession of 0 or less sets no limit. With 2, requests pass at counts 0 and 1 and the
// third is refused at count 2. The counts live only in this object and nothing resets them.
bool AdsMediation::Capped(const std::string& placement) const {
  const AdPlacementSettings* settings = Placement(placement);
  if (!settings) return false;
  return settings->capped || (settings->showsPerSession > 0 && shows(placement) >= settings->showsPerSession);
}

bool AdsMediation::IsRewardedVideoAvailable() const { return initialized_ && settings_.rewardedAvailable; }

// The placement's own flag replaces the general one instead of being combined with it, so
// SetRewardedAvailable(false) does not switch off a placement whose settings say available.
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

// The failure is posted, so the caller's callback does not run inside ShowRewardedVideo. showing_
// and the show count stay untouched, because a refused show never claimed them.
void AdsMediation::FailRewarded(const std::string& placement, const std::string& reason,
                                std::function<void(bool)> onFinished) {
  deferred_.Post([this, placement, reason, onFinished = std::move(onFinished)] {
    journal_.Record(kService, "RewardedVideoShowFailed", {{"placement", placement}, {"reason", reason}});
    rewardedVideoShowFailed.Raise(placement, reason);
    if (onFinished) onFinished(false);
  });
}

// The record is written before listeners run, so anything they journal in response comes after it.
void AdsMediation::Raise(Event<const std::string&>& event, const char* name, const std::string& placement) {
  journal_.Record(kService, name, {{"placement", placement}});
  event.Raise(placement);
}

void AdsMediation::RecordImpression(const char* adUnit, const std::string& placement) {
  const AdImpression seen = Impression(adUnit, placement);
  journal_.Record(kService, "Impression",
                  {{"adUnit", seen.adUnit}, {"placement", placement}, {"network", seen.network},
                   {"revenue", seen.revenue}});
  impression.Raise(seen);
}

void AdsMediation::SetRewardedAvailable(bool available) {
  // Setting the same value again raises nothing. Before Init a change is only stored, and the
  // report posted by Init carries it.
  if (settings_.rewardedAvailable == available) return;
  settings_.rewardedAvailable = available;
  if (initialized_) RaiseAvailability();
}

void AdsMediation::RaiseAvailability() {
  journal_.Record(kService, "RewardedVideoAvailabilityChanged", {{"available", settings_.rewardedAvailable}});
  rewardedVideoAvailabilityChanged.Raise(settings_.rewardedAvailable);
}

void AdsMediation::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onFinished) {
  journal_.Record(kService, "ShowRewardedVideo", {{"placement", placement}});
  if (!IsRewardedVideoAvailable(placement)) return FailRewarded(placement, "No ads to show", std::move(onFinished));
  if (Capped(placement)) return FailRewarded(placement, "Placement is capped", std::move(onFinished));
  if (showing_) return FailRewarded(placement, "Another ad is showing", std::move(onFinished));
  // The scripted failure is tested last, so it reaches only shows that would otherwise play; a
  // capped placement still answers "Placement is capped".
  if (settings_.showOutcome == AdShowOutcome::Failed)
    return FailRewarded(placement, settings_.showFailureReason, std::move(onFinished));

  // Claimed now and not in the posted step, so a second request in the same frame is already
  // refused and counted against the cap correctly.
  showing_ = true;
  ++shows_[placement];
  // Copied so that a settings change during the video cannot alter how this show ends.
  const AdShowOutcome outcome = settings_.showOutcome;
  // The outcome decides the order. Rewarded gives ended, rewarded, closed; RewardedAfterClose
  // gives ended, closed, rewarded; anything else gives ended, closed. The callback comes last,
  // with true for the first two.
  auto finish = [this, placement, outcome, onFinished = std::move(onFinished)] {
    Raise(rewardedVideoEnded, "RewardedVideoEnded", placement);
    const bool rewarded = outcome == AdShowOutcome::Rewarded || outcome == AdShowOutcome::RewardedAfterClose;
    if (outcome == AdShowOutcome::Rewarded) Raise(rewardedVideoRewarded, "RewardedVideoRewarded", placement);
    // Cleared before closed is raised, so a listener of that event can start the next show
    // straight away.
    showing_ = false;
    Raise(rewardedVideoClosed, "RewardedVideoClosed", placement);
    if (outcome == AdShowOutcome::RewardedAfterClose) Raise(rewardedVideoRewarded, "RewardedVideoRewarded", placement);
    if (onFinished) onFinished(rewarded);
  };
  Play({"rewarded_video", &rewardedVideoOpened, "RewardedVideoOpened", &rewardedVideoStarted, "RewardedVideoStarted",
        &rewardedVideoClicked, "RewardedVideoClicked"},
       placement, settings_.videoSeconds, std::move(finish));
}

void AdsMediation::Play(const ShowEvents& events, const std::string& placement, double seconds,
                        std::function<void()> finish) {
  const bool click = settings_.clickDuringShow;
  // The lambda is mutable because it gives its finish closure away to the timer below.
  deferred_.Post([this, events, placement, seconds, click, finish = std::move(finish)]() mutable {
    Raise(*events.opened, events.openedName, placement);
    Raise(*events.started, events.startedName, placement);
    RecordImpression(events.adUnit, placement);
    if (click) Raise(*events.clicked, events.clickedName, placement);
    // With no duration the show ends within this same step, right after the opening events.
    if (seconds <= 0.0) return finish();
    deferred_.PostAfter(seconds, std::move(finish));
  });
}

void AdsMediation::LoadInterstitial() {
  journal_.Record(kService, "LoadInterstitial");
  // Decided at the call, so an Init that follows in the same frame does not rescue this load.
  const bool loads = initialized_ && settings_.interstitialAvailable;
  deferred_.Post([this, loads] {
    // A failed load also clears an interstitial that was ready before.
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
  // An empty reason means the show is accepted. A refusal for capping or another ad leaves
  // interstitialReady_ set, so the loaded ad can still be shown later.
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
  auto finish = [this, placement, onFinished = std::move(onFinished)] {
    showing_ = false;
    Raise(interstitialClosed, "InterstitialClosed", placement);
    if (onFinished) onFinished(true);
  };
  // InterstitialShowSucceeded takes the started slot, so it is raised at the opening and not at
  // the end. The showOutcome setting plays no part here.
  Play({"interstitial", &interstitialOpened, "InterstitialOpened", &interstitialShowSucceeded,
        "InterstitialShowSucceeded", &interstitialClicked, "InterstitialClicked"},
       placement, settings_.interstitialSeconds, std::move(finish));
}

}  // namespace engine::services
