/*
 * Begins the cloud start-up: sign-in and the remote values wait for the flag and the event set
 * here. Awake starts an asynchronous check, and OnDependenciesChecked either announces readiness
 * or logs the status and stops. After a failed check the flag stays false and the event is not
 * raised, so those waiting do not start.
 */
#include "foundation/cloud/QuorvaneGamesCloudInitialization.h"

#include <cmath>

#include "platform/cloud/CloudApp.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/services/Services.h"
#include "platform/settings/LocalSettings.h"

bool QuorvaneGamesCloudInitialization::CloudInitialized = false;
engine::Event<> QuorvaneGamesCloudInitialization::CloudInitializedEvent;

namespace {
const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesCloudInitialization", [] {
  QuorvaneGamesCloudInitialization::Reset();
});
}  // namespace

void QuorvaneGamesCloudInitialization::Reset() {
  CloudInitialized = false;
  CloudInitializedEvent.Clear();
}

void QuorvaneGamesCloudInitialization::Awake() {
  // The check completes on the client's worker thread; the client hands its answer to the main thread.
  engine::cloud::CloudApp::CheckDependencies(&OnDependenciesChecked);
}

void QuorvaneGamesCloudInitialization::OnDependenciesChecked(engine::cloud::DependencyStatus status) {
  if (status != engine::cloud::DependencyStatus::Available) {
    engine::Debug::LogError(std::string("Could not resolve all cloud dependencies: ") +
                            engine::cloud::DependencyStatusName(status));
    return;
  }
  engine::Debug::Log("All cloud dependencies are available.");
  // The stored key doubles as the mark that the time was recorded, so later runs skip this step
  // and keep the first value.
  if (!engine::LocalSettings::HasKey(kFirstOpenTimeKey)) RecordFirstOpenTime();
  // Set before the event, so code run by a subscriber already sees the client as ready.
  CloudInitialized = true;
  CloudInitializedEvent.Raise();
}

void QuorvaneGamesCloudInitialization::RecordFirstOpenTime() {
  // Whole seconds since the epoch, halves to the even neighbour (the default rounding mode).
  const double seconds = std::nearbyint(engine::Clock::ToUnixSeconds(engine::Clock::UtcNow()));
  // For example, 1000.5 was rounded to 1000 and 1001.5 to 1002; the cast then avoids the decimals
  // that to_string prints for a double.
  const std::string text = std::to_string(static_cast<long long>(seconds));
  if (auto* services = engine::services::Services::TryCurrent())
    services->analytics().SetUserProperty(kFirstOpenTimeProperty, text);
  engine::LocalSettings::SetString(kFirstOpenTimeKey, text);
  engine::LocalSettings::Save();
}
