#include "foundation/analytics/AttributionSDKHelper.h"

#include <string>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/services/Services.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

namespace {

engine::services::Attribution* Service() {
  auto* services = engine::services::Services::TryCurrent();
  return services ? &services->attribution() : nullptr;
}

}  // namespace

void AttributionSDKHelper::OnEnable() {
  if (AttributionSDKHelper* instance = Instance(); instance && instance != this) engine::Destroy(gameObject());
}

void AttributionSDKHelper::InitHelper() {
  complianceGDPR = QuorvaneGamesCloudPrefs::GetInt(kGDPREnabledKey, 1);
  complianceCCPA = QuorvaneGamesCloudPrefs::GetInt(kOptInEnabledKey, 1);
  if (complianceGDPR == 1) {
    if (auto* attribution = Service()) attribution->RequestTrackingOptIn();
  } else {
    // The service does not remember a withdrawn consent across starts: withdraw it again.
    DisableGDPRCompliance();
  }
  SetAttributionMessagingToken();
}

void AttributionSDKHelper::SetAttributionMessagingToken() {
  // The hand-over is a call into the app's native activity, and this build runs without one: the call fails
  // the way a failed call on the device does, with its info line.
  engine::Debug::Log(std::string("Error Contacting Android!") + kMessagingTokenMethod);
}

void AttributionSDKHelper::EnableGDPRCompliance() {
  if (auto* attribution = Service()) attribution->StopTracking(false);
}

void AttributionSDKHelper::DisableGDPRCompliance() {
  if (auto* attribution = Service()) attribution->StopTracking(true);
}

void AttributionSDKHelper::EnableCCPACompliance() {
  if (auto* attribution = Service()) attribution->SetSharingLimited(true);
}

void AttributionSDKHelper::DisableCCPACompliance() {
  if (auto* attribution = Service()) attribution->SetSharingLimited(false);
}
