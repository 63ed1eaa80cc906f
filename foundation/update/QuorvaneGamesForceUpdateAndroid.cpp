/*
 * Decides from remote values and version codes whether the player is asked to update, and carries
 * the update out. Start reads the installed version and waits for the remote values; after that
 * either the game's own pop-up or the store's in-app update is used. Both ways turn `RCUpdateType`
 * to Immediate when the installed version is too far behind. Store calls answer through callbacks,
 * which write into shared state that the coroutines wait on.
 */
#include "foundation/update/QuorvaneGamesForceUpdateAndroid.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/update/ForceUpdatePopupHelper.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"
#include "platform/services/Services.h"

namespace {

using engine::services::InstallStatus;
using engine::services::UpdateAvailability;

// Null when no services are running; each caller tests for that before use.
engine::services::Services* RunningServices() { return engine::services::Services::TryCurrent(); }

// The end of a started update or of its completion.
struct Outcome {
  // The waiting routines watch this flag alone, so an operation that never calls back keeps its
  // routine waiting.
  bool done = false;
  bool succeeded = false;
  // Empty when the operation went through; the routines below judge the result by this text.
  std::string error;
  float progress = 0.f;
};

// The done callback of an operation, filling its outcome.
std::function<void(bool, const std::string&)> Finish(const std::shared_ptr<Outcome>& outcome) {
  // The callback shares ownership of the outcome, so it can still write to it if the waiting
  // routine has already ended.
  return [outcome](bool succeeded, const std::string& error) {
    outcome->done = true;
    outcome->succeeded = succeeded;
    outcome->error = error;
  };
}

}  // namespace

// Gives 0 for text that is blank, unreadable or negative, and only the blank case stays silent. No
// real version code is below 0, so CheckForUpdateRemoteConfig then shows nothing.
int QuorvaneGamesForceUpdateAndroid::ParseVersionCode(std::string_view text) {
  const std::string_view trimmed = engine::Strings::Trim(text);
  if (trimmed.empty()) return 0;
  const auto number = engine::Strings::ParseInt(trimmed);
  if (number && *number >= 0) return *number;
  engine::Debug::LogError("FORCEUPDATE latest version \"" + std::string(text) +
                          "\" is not a version code; no update is asked for");
  return 0;
}

// The object must outlive scene changes, since the wait for the remote values and the update
// routines belong to it.
void QuorvaneGamesForceUpdateAndroid::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void QuorvaneGamesForceUpdateAndroid::Start() {
  auto* services = RunningServices();
  // Read before any check starts, because both ways compare against this number.
  androidVC = services ? services->update().installedVersionCode() : 0;
  engine::Debug::Log("versionCode:" + std::to_string(androidVC));
  androidSDKLevel = services ? services->os().buildLevel() : 0;
  // The values may have arrived before this object started; the event alone would then be waited
  // for in vain.
  if (QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer) {
    ForceUpdateAndroidInitialize();
    return;
  }
  remoteValuesLoaded_ = QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Subscribe([this] {
    // Given up on the first event, so that a later load of the values does not start a second
    // check.
    remoteValuesLoaded_ = {};
    ForceUpdateAndroidInitialize();
  });
}

void QuorvaneGamesForceUpdateAndroid::ForceUpdateAndroidInitialize() {
  engine::Debug::Log("FORCEUPDATE pozvao initialize");
  RClatestVersion = QuorvaneGamesCloudRemoteConfig::GetValue("ForceUpdateLatestVersion").StringValue();
  RCuseInappUpdates = QuorvaneGamesCloudRemoteConfig::GetValue("ForceUpdateUseInappUpdates").BooleanValue();
  const std::int64_t staleness = QuorvaneGamesCloudRemoteConfig::GetValue("ForceUpdateStalenessVersions").LongValue();
  // Limits the 64-bit value to the int range before the cast: 5000000000 becomes 2147483647
  // instead of an unrelated number.
  RCVersionStaleness = static_cast<int>(std::clamp<std::int64_t>(staleness, INT32_MIN, INT32_MAX));
  RCUpdateType = ParseForceUpdateType(QuorvaneGamesCloudRemoteConfig::GetValue("ForceUpdate").StringValue());
  // An old system or a switched-off flag leads to the game's own pop-up, and the store is not
  // asked.
  if (androidSDKLevel <= kOldSystemLevel || !RCuseInappUpdates) {
    CheckForUpdateRemoteConfig();
    return;
  }
  StartCoroutine(CheckForUpdate());
}

void QuorvaneGamesForceUpdateAndroid::CheckForUpdateRemoteConfig() {
  const int latest = ParseVersionCode(RClatestVersion);
  if (androidVC >= latest) return;
  // With 120 as the latest version, 100 installed and a limit of 20, the gap of 20 reaches the
  // limit and the update becomes immediate, even if the remote type was NoPopUp. The subtraction
  // is done in 64 bits so that it cannot overflow.
  if (static_cast<std::int64_t>(latest) - androidVC >= RCVersionStaleness) {
    RCUpdateType = QuorvaneGamesForceUpdateType::Immediate;
    ShowPopup();
    return;
  }
  // Below the limit the remote type decides, and NoPopUp keeps the screen clear.
  if (RCUpdateType != QuorvaneGamesForceUpdateType::NoPopUp) ShowPopup();
}

// `RCUpdateType` must be settled before this call, as the layout is taken from it here. The canvas
// is switched on even when no pop-up is set.
void QuorvaneGamesForceUpdateAndroid::ShowPopup() {
  engine::GameObject* popup = forceUpdatePopup.get();
  if (popup) {
    popup->SetActive(true);
    if (auto* helper = popup->GetComponent<ForceUpdatePopupHelper>()) helper->SetUI(RCUpdateType);
  }
  if (engine::GameObject* shown = canvas.get()) shown->SetActive(true);
}

engine::Routine QuorvaneGamesForceUpdateAndroid::CheckForUpdate() {
  engine::Debug::Log("FORCEUPDATE pozvao CheckForUpdate");
  auto* services = RunningServices();
  if (!services) co_return;
  // Empty until the store answers, which is what the wait below tests. The callback holds a share
  // of it, so an answer after this routine has ended still has a place to go.
  auto answer = std::make_shared<std::optional<engine::services::UpdateInfo>>();
  services->update().GetUpdateInfo([answer](const engine::services::UpdateInfo& info) { *answer = info; });
  auto answered = [answer] { return answer->has_value(); };
  co_await engine::WaitUntil{answered};
  const engine::services::UpdateInfo info = **answer;
  engine::Debug::Log("FORCEUPDATE vratio appudpate information");
  engine::Debug::Log(fmt::format("FORCEUPDATE issuccesfull {0}", info.succeeded ? "True" : "False"));
  if (!info.succeeded) {
    engine::Debug::LogError(fmt::format("FORCEUPDATE QuorvaneGamesForceUpdate error: {0}", info.errorCode));
    co_return;
  }
  engine::Debug::Log(fmt::format(
      "FORCEUPDATE updateavailability {0} status  {1}   available VC {2}  installed VC {3} staleness {4}   ",
      engine::services::UpdateAvailabilityName(info.availability), engine::services::InstallStatusName(info.installStatus),
      info.availableVersionCode, androidVC, info.stalenessDays));
  if (info.availability == UpdateAvailability::UpdateAvailable) {
    // Staleness is the gap between version codes, as in the remote check; the store's count of
    // days is only logged.
    const bool stale = static_cast<std::int64_t>(info.availableVersionCode) - androidVC >= RCVersionStaleness;
    if (stale) RCUpdateType = QuorvaneGamesForceUpdateType::Immediate;
    // Any type other than Immediate and Flexible starts nothing here.
    if (RCUpdateType == QuorvaneGamesForceUpdateType::Immediate) {
      engine::Routine immediate = StartImmediateUpdate();
      co_await std::move(immediate);
    } else if (RCUpdateType == QuorvaneGamesForceUpdateType::Flexible) {
      engine::Routine flexible = StartFlexibleUpdate();
      co_await std::move(flexible);
    }
    co_return;
  }
  // What remains is an update that was started before this check. A downloaded one only needs
  // completing, a failed one is logged, and other states are left alone.
  if (info.availability != UpdateAvailability::DeveloperTriggeredUpdateInProgress) co_return;
  if (info.installStatus == InstallStatus::Failed) {
    engine::Debug::LogError(fmt::format("Inapp update failed installed VC {0} --- available VC:{1}", androidVC,
                                        info.availableVersionCode));
  } else if (info.installStatus == InstallStatus::Downloaded) {
    engine::Routine complete = CompleteFlexibleUpdateRoutine();
    co_await std::move(complete);
  }
}

engine::Routine QuorvaneGamesForceUpdateAndroid::StartFlexibleUpdate() {
  engine::Debug::Log("FORCEUPDATE startujem flexible");
  auto* services = RunningServices();
  if (!services) co_return;
  auto outcome = std::make_shared<Outcome>();
  services->update().StartUpdate(false, [outcome](float progress) { outcome->progress = progress; }, Finish(outcome));
  // Polls once per frame instead of using WaitUntil, so that the progress can be logged along the
  // way.
  while (!outcome->done) {
    engine::Debug::Log(fmt::format("FORCE UPDATE DL PROGRESS {}", outcome->progress));
    co_await engine::NextFrame{};
  }
  // After an error the routine ends here, so the pop-up for a finished download does not appear.
  if (!outcome->error.empty()) {
    engine::Debug::LogError("FORCEUPDATE flexible error" + outcome->error);
    co_return;
  }
  // The update is downloaded but not yet installed; CompleteFlexibleUpdate carries out that last
  // step.
  if (engine::GameObject* downloaded = flexibleUpdateDownloadedPopup.get()) downloaded->SetActive(true);
  if (engine::GameObject* shown = canvas.get()) shown->SetActive(true);
}

engine::Routine QuorvaneGamesForceUpdateAndroid::StartImmediateUpdate() {
  engine::Debug::Log("FORCEUPDATE startujem immediate");
  auto* services = RunningServices();
  if (!services) co_return;
  auto outcome = std::make_shared<Outcome>();
  // The progress callback is left empty, as only the end of the operation matters here.
  services->update().StartUpdate(true, {}, Finish(outcome));
  auto finished = [outcome] { return outcome->done; };
  co_await engine::WaitUntil{finished};
  // The store's own screen has the player from here; the game hears back only when it did not go through.
  if (!outcome->error.empty()) engine::Debug::LogError("FORCEUPDATE immediate error" + outcome->error);
}

// A plain entry that starts the routine and returns at once; CheckForUpdate awaits the same
// routine directly.
void QuorvaneGamesForceUpdateAndroid::CompleteFlexibleUpdate() { StartCoroutine(CompleteFlexibleUpdateRoutine()); }

engine::Routine QuorvaneGamesForceUpdateAndroid::CompleteFlexibleUpdateRoutine() {
  engine::Debug::Log("FORCEUPDATE pozivam Complete Flexible Update");
  auto* services = RunningServices();
  if (!services) co_return;
  auto outcome = std::make_shared<Outcome>();
  services->update().CompleteUpdate(Finish(outcome));
  auto finished = [outcome] { return outcome->done; };
  co_await engine::WaitUntil{finished};
  // Only an error is handled; without one the routine simply ends.
  if (!outcome->error.empty()) engine::Debug::LogError("FORCEUPDATE flexible complete error " + outcome->error);
}
