#pragma once
// Ads mediation stand-in: rewarded videos and interstitials by placement name, availability and capping per
// placement, consent and do-not-sell flags. Shows play out as the settings say, on the main thread on a later
// frame: SDK-style events are raised in order, then the show's own callback answers exactly once (a failed or
// refused show answers "not rewarded"). A show can last a while: opened and started come on the next frame,
// ended, rewarded and closed once the video's seconds (unscaled game time) have passed. The application key is
// a setting and never leaves this class.

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Event.h"
#include "platform/services/Deferred.h"
#include "platform/services/telemetry/Journal.h"
#include "platform/services/ServiceSettings.h"

namespace engine::services {

struct AdImpression {
  std::string adUnit;  // "rewarded_video" or "interstitial"
  std::string placement;
  std::string network;
  std::string instance;
  double revenue = 0.0;
};

class AdsMediation {
 public:
  // The mediation service's own name, as the impression reports name it.
  static constexpr const char* kPlatformName = "mediation";

  AdsMediation(Journal& journal, AdsSettings settings);

  // Starts the SDK with the application key from the settings, for rewarded videos and interstitials.
  void Init();
  bool isInitialized() const { return initialized_; }
  void ValidateIntegration();
  void SetConsent(bool consent);
  void SetMetaData(const std::string& key, const std::string& value);
  void SetDoNotSell(bool doNotSell) { SetMetaData("do_not_sell", doNotSell ? "true" : "false"); }
  void OnApplicationPause(bool paused);

  // Rewarded videos. Availability leaves capping aside; ask both before showing.
  bool IsRewardedVideoAvailable() const;
  bool IsRewardedVideoAvailable(const std::string& placement) const;
  bool IsRewardedVideoPlacementCapped(const std::string& placement) const;
  // Test and driver control: whether any rewarded video is ready (raises rewardedVideoAvailabilityChanged).
  void SetRewardedAvailable(bool available);
  void ShowRewardedVideo(const std::string& placement, std::function<void(bool rewarded)> onFinished);

  // Interstitials: load, then show by placement.
  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  bool IsInterstitialPlacementCapped(const std::string& placement) const;
  void ShowInterstitial(const std::string& placement, std::function<void(bool shown)> onFinished);

  // SDK-style listeners, raised on the main thread.
  Event<bool> rewardedVideoAvailabilityChanged;
  Event<const std::string&> rewardedVideoOpened;
  Event<const std::string&> rewardedVideoStarted;
  Event<const std::string&> rewardedVideoClicked;
  Event<const std::string&> rewardedVideoEnded;
  Event<const std::string&> rewardedVideoRewarded;
  Event<const std::string&> rewardedVideoClosed;
  Event<const std::string&, const std::string&> rewardedVideoShowFailed;  // placement, reason
  Event<> interstitialReady;
  Event<const std::string&> interstitialLoadFailed;
  Event<const std::string&> interstitialOpened;
  Event<const std::string&> interstitialShowSucceeded;
  Event<const std::string&> interstitialClicked;
  Event<const std::string&> interstitialClosed;
  Event<const std::string&, const std::string&> interstitialShowFailed;
  Event<const AdImpression&> impression;

  bool consent() const { return consent_; }
  std::string metaData(const std::string& key) const;
  int shows(const std::string& placement) const;
  bool isShowing() const { return showing_; }

  // Scripting for tests and the driver.
  AdsSettings& script() { return settings_; }
  void SetPlacement(const std::string& placement, AdPlacementSettings value) { settings_.placements[placement] = value; }

 private:
  const AdPlacementSettings* Placement(const std::string& placement) const;
  bool Capped(const std::string& placement) const;
  void FailRewarded(const std::string& placement, const std::string& reason, std::function<void(bool)> onFinished);
  AdImpression Impression(const char* adUnit, const std::string& placement) const;
  // Journals the event and raises it with the placement.
  void Raise(Event<const std::string&>& event, const char* name, const std::string& placement);
  void RecordImpression(const char* adUnit, const std::string& placement);
  void RaiseAvailability();
  // A show that can be played: opened, started (or show succeeded), its impression and a click on the next
  // frame, then finish once the seconds have passed.
  struct ShowEvents {
    const char* adUnit;
    Event<const std::string&>* opened;
    const char* openedName;
    Event<const std::string&>* started;
    const char* startedName;
    Event<const std::string&>* clicked;
    const char* clickedName;
  };
  void Play(const ShowEvents& events, const std::string& placement, double seconds, std::function<void()> finish);

  Journal& journal_;
  AdsSettings settings_;
  bool initialized_ = false;
  bool consent_ = false;
  bool showing_ = false;
  bool interstitialReady_ = false;
  std::map<std::string, std::string> metaData_;
  std::map<std::string, int> shows_;
  Deferred deferred_;
};

}  // namespace engine::services
