/*
 * Waits for the cloud client, then takes over the existing user or signs in anonymously, and
 * publishes the result through User and signedInSuccessfulyEvent. Both routes fill User before
 * raising the event, because subscribers such as the store's gate go on to work for that user at
 * once. The attribution hand-over starts in the same step but does not wait for the sign-in
 * answer. The published state is static and outlives the component, so Reset is what clears it.
 */
#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"

#include "foundation/analytics/AttributionSDKHelper.h"
#include "foundation/cloud/QuorvaneGamesCloudInitialization.h"
#include "foundation/logging/QuorvaneGamesCrashReporting.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/services/Services.h"

engine::cloud::Auth* QuorvaneGamesCloudAuthentication::AuthInstance = nullptr;
std::optional<engine::cloud::User> QuorvaneGamesCloudAuthentication::User;
engine::Event<> QuorvaneGamesCloudAuthentication::signedInSuccessfulyEvent;

namespace {
const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesCloudAuthentication", [] {
  QuorvaneGamesCloudAuthentication::Reset();
});

// The attribution service calls this once it has started.
void OnAttributionStarted() {
  if (auto* helper = AttributionSDKHelper::Instance()) helper->InitHelper();
}

}  // namespace

void QuorvaneGamesCloudAuthentication::Reset() {
  AuthInstance = nullptr;
  User.reset();
  signedInSuccessfulyEvent.Clear();
}

void QuorvaneGamesCloudAuthentication::Start() {
  // The event may have been raised before this component started, so the flag is tested first; a
  // late subscription would wait for a raise that has already passed.
  if (QuorvaneGamesCloudInitialization::CloudInitialized) {
    StartAuthentication();
    return;
  }
  cloudReady_ = QuorvaneGamesCloudInitialization::CloudInitializedEvent.Subscribe([] { StartAuthentication(); });
}

void QuorvaneGamesCloudAuthentication::StartAuthentication() {
  AuthInstance = &engine::cloud::Auth::DefaultInstance();
  if (auto current = AuthInstance->currentUser()) {
    User = *current;
    signedInSuccessfulyEvent.Raise();
    engine::Debug::Log("Current user: " + current->displayName + " " + current->userId);
    QuorvaneGamesCrashReporting::SetCrashReportingUserID(current->userId);
  } else {
    AnonymousSignIn();
  }
  CheckAttributionPseudoID();
}

void QuorvaneGamesCloudAuthentication::AnonymousSignIn(std::function<void()> onSuccess) {
  // Callers from outside may come before StartAuthentication has taken the instance.
  if (!AuthInstance) AuthInstance = &engine::cloud::Auth::DefaultInstance();
  // Runs on the sign-in service's worker thread; the service hands the answer to the main thread.
  AuthInstance->SignInAnonymously([onSuccess = std::move(onSuccess)](const engine::cloud::SignInResult& result) {
    // A cancelled or faulted sign-in is only logged: User stays as it was, no event is raised and
    // onSuccess is not called.
    switch (result.status) {
      case engine::cloud::TaskStatus::Cancelled:
        engine::Debug::LogError("Anonymous sign-in was canceled.");
        return;
      case engine::cloud::TaskStatus::Faulted:
        engine::Debug::LogError("Anonymous sign-in encountered an error: " + result.error);
        return;
      case engine::cloud::TaskStatus::Completed:
        User = result.user;
        engine::Debug::Log("User signed in successfully: " + result.user.displayName + " (" + result.user.userId + ")");
        signedInSuccessfulyEvent.Raise();
        if (onSuccess) onSuccess();
        return;
    }
  });
}

void QuorvaneGamesCloudAuthentication::CheckAttributionPseudoID() {
  auto* services = engine::services::Services::TryCurrent();
  if (!services) return;
  services->analytics().GetAppInstanceId([](bool succeeded, const std::string& id) {
    // Looked up again because the services may be gone by the time the id arrives.
    auto* current = engine::services::Services::TryCurrent();
    if (!current) return;
    if (succeeded) {
      engine::Debug::Log("Pseudo id: " + id);
      // The id is handed over before the start; when no id could be had, the service is started
      // all the same, with no customer id set here.
      current->attribution().SetCustomerUserId(id);
      current->attribution().Start(OnAttributionStarted);
    } else {
      current->attribution().Start(OnAttributionStarted);
      engine::Debug::LogError("Error finished get analytics ID");
    }
  });
}
