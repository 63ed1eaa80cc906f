/*
 * Decides from the mirror flag how the progress store is opened and when readers may use it. Start
 * waits for the remote values, then OnRemoteDataLoaded picks a path; dataLoaded is one half of the
 * gate and the store's own IsInitialized the other. With mirroring on, uploads are held until a
 * load succeeds, and CloudRetry repeats a failed load. The last flag in the local settings carries
 * the choice over to the next run, where a stored "false" turns the load into a push.
 */
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"

#include <memory>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/settings/LocalSettings.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

bool QuorvaneGamesCloudPrefsInitializer::dataLoaded = false;
engine::Event<> QuorvaneGamesCloudPrefsInitializer::OnInitializedAndDataLoaded;

namespace {

const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesCloudPrefsInitializer", [] {
  QuorvaneGamesCloudPrefsInitializer::Reset();
});

void WriteLastFlag(const char* value) {
  engine::LocalSettings::SetString(QuorvaneGamesCloudPrefsInitializer::kLastFlagKey, value);
  engine::LocalSettings::Save();
}

}  // namespace

void QuorvaneGamesCloudPrefsInitializer::Reset() {
  dataLoaded = false;
  OnInitializedAndDataLoaded.Clear();
}

void QuorvaneGamesCloudPrefsInitializer::ConnectivityRestored() { CloudRetry::ConnectivityRestored.Raise(); }

bool QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded() {
  return QuorvaneGamesCloudPrefs::IsInitialized && dataLoaded;
}

void QuorvaneGamesCloudPrefsInitializer::Start() {
  if (QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer) {
    OnRemoteDataLoaded();
    return;
  }
  remoteValues_ = QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Subscribe([this] { OnRemoteDataLoaded(); });
}

void QuorvaneGamesCloudPrefsInitializer::OnRemoteDataLoaded() {
  flag_ = QuorvaneGamesCloudRemoteConfig::GetValue(kMirrorFlagKey).BooleanValue();
  engine::Debug::Log(std::string(kMirrorFlagKey) + ": " + (flag_ ? "True" : "False"));

  if (!flag_) {
    // Local only: the store's own opening opens the gate.
    dataLoaded = true;
    // WaitForUser below may initialize the store at once, so the subscription has to come first.
    storeInitialized_ = QuorvaneGamesCloudPrefs::OnInitialized.Subscribe([] { OnInitializedAndDataLoaded.Raise(); });
    WriteLastFlag("false");
    WaitForUser();
    return;
  }

  // Only a stored "false" counts; a missing key, as on a first run, or "true" leads to the normal
  // load.
  if (engine::LocalSettings::HasKey(kLastFlagKey) && engine::LocalSettings::GetString(kLastFlagKey) == "false") {
    // Mirroring was off in an earlier run and is on again: the local copy wins and is pushed, nothing is loaded.
    if (QuorvaneGamesCloudAuthentication::User) {
      PushAfterMirrorSwitchedOn(false);
    } else {
      signedIn_ = QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Subscribe([this] {
        // Dropped first, so that a later sign-in does not push everything again.
        signedIn_.Reset();
        PushAfterMirrorSwitchedOn(true);
      });
    }
    dataLoaded = true;
    // With a user present the store was initialized just above and the event can go out here;
    // otherwise the sign-in callback raises it once it has opened the store and started the push.
    if (InitializedAndLoaded()) OnInitializedAndDataLoaded.Raise();
    return;
  }

  WaitForUser();
}

void QuorvaneGamesCloudPrefsInitializer::PushAfterMirrorSwitchedOn(bool raiseWhenDone) {
  QuorvaneGamesCloudPrefs::Initialize(true);
  // The flag is recorded as back on only once every document reached the cloud; otherwise the next start
  // pushes again.
  struct Push {
    std::size_t remaining = 0;
    bool failed = false;
  };
  auto push = std::make_shared<Push>();
  // The count is set before the uploads start, since an answer that came at once would otherwise
  // count down from 0 and wrap around.
  push->remaining = QuorvaneGamesCloudPrefs::FiledDocuments().size();
  if (push->remaining == 0) {
    WriteLastFlag("true");
  } else {
    QuorvaneGamesCloudPrefs::UpdateAllUserDataToCloud(
        [push] {
          // With three documents the counter goes 3, 2, 1, 0, and the answer that reaches 0 writes
          // "true" only if none failed before it. A failure that comes last writes nothing.
          if (--push->remaining == 0 && !push->failed) WriteLastFlag("true");
        },
        [push](const engine::cloud::TaskResult&) {
          push->failed = true;
          --push->remaining;
        });
  }
  engine::Debug::Log("Cloud mirror switched on again, all data is being uploaded");
  if (raiseWhenDone) OnInitializedAndDataLoaded.Raise();
}

void QuorvaneGamesCloudPrefsInitializer::WaitForUser() {
  if (QuorvaneGamesCloudAuthentication::User) {
    InitializeAndLoad();
    return;
  }
  signedIn_ = QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent.Subscribe([this] {
    signedIn_.Reset();
    InitializeAndLoad();
  });
}

void QuorvaneGamesCloudPrefsInitializer::InitializeAndLoad() {
  QuorvaneGamesCloudPrefs::Initialize(flag_);
  if (!flag_) return;
  // Nothing goes up before the cloud copy was loaded: an unreconciled upload would overwrite it.
  QuorvaneGamesCloudPrefs::HoldUploads = true;
  // Created before the first load, because the failure callback gives up when there is no retry
  // object.
  loadRetry_ = std::make_unique<CloudRetry>(*this, "RetryLoadAllUserData", [this] { LoadFromCloud(); });
  LoadFromCloud();
}

void QuorvaneGamesCloudPrefsInitializer::LoadFromCloud() {
  engine::Ref<QuorvaneGamesCloudPrefsInitializer> self(this);
  QuorvaneGamesCloudPrefs::LoadAllUserDataFromCloud(
      [self] {
        // Released before self is tested, so uploads resume even if this component is gone by
        // then.
        QuorvaneGamesCloudPrefs::HoldUploads = false;
        if (self && self->loadRetry_) self->loadRetry_->Succeeded();
        dataLoaded = true;
        if (InitializedAndLoaded()) OnInitializedAndDataLoaded.Raise();
      },
      [self](const engine::cloud::TaskResult&) {
        if (!self || !self->loadRetry_) return;
        // nextDelay is read before Failed doubles it, so the first warning says 5 s, which is the
        // wait that Failed then schedules.
        engine::Debug::LogWarning("The cloud copy of the progress could not be loaded; uploads wait and the load is retried in " +
                                  std::to_string(static_cast<int>(self->loadRetry_->nextDelay())) + " s");
        self->loadRetry_->Failed();
      });
}
