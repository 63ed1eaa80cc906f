/*
 * Brings in the remote values in a fixed order: defaults, fetch, activation, and then the flag and
 * event that the store's gate waits for. Start lets one instance live and holds back until the
 * cloud client is ready. Each asynchronous step starts the next from its callback, and callbacks
 * that need the component first test that it still exists. A failed fetch goes through CloudRetry
 * back to FetchDataAsync, so activation follows only a successful one.
 */
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"

#include <map>

#include "foundation/cloud/QuorvaneGamesCloudInitialization.h"
#include "platform/cloud/config/RemoteConfig.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"

engine::cloud::RemoteConfig* QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = nullptr;
engine::Ref<QuorvaneGamesCloudRemoteConfig> QuorvaneGamesCloudRemoteConfig::Instance;
engine::Event<> QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent;
bool QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = false;

namespace {

const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesCloudRemoteConfig", [] {
  QuorvaneGamesCloudRemoteConfig::Reset();
});

const char* ReasonName(engine::cloud::FetchFailureReason reason) {
  switch (reason) {
    case engine::cloud::FetchFailureReason::None: return "None";
    case engine::cloud::FetchFailureReason::Throttled: return "Throttled";
    case engine::cloud::FetchFailureReason::Other: return "Other";
  }
  return "?";
}

// Lets GetValue work before InitializeCloudRemoteConfig has set the pointer, by falling back to
// the default instance, the same one that is stored there.
engine::cloud::RemoteConfig& Service() {
  auto* service = QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance;
  return service ? *service : engine::cloud::RemoteConfig::DefaultInstance();
}

}  // namespace

void QuorvaneGamesCloudRemoteConfig::Reset() {
  RemoteConfigInstance = nullptr;
  Instance = nullptr;
  DataLoadedFromServerEvent.Clear();
  DataLoadedFromServer = false;
}

engine::cloud::ConfigValue QuorvaneGamesCloudRemoteConfig::GetValue(const std::string& key) {
  return Service().GetValue(key);
}

void QuorvaneGamesCloudRemoteConfig::Start() {
  // The first instance to start stays; a later one destroys its whole game object and returns
  // before it subscribes or fetches.
  if (!Instance) {
    Instance = this;
  } else {
    engine::Destroy(gameObject());
    return;
  }
  if (QuorvaneGamesCloudInitialization::CloudInitialized) {
    InitializeCloudRemoteConfig();
    return;
  }
  cloudReady_ = QuorvaneGamesCloudInitialization::CloudInitializedEvent.Subscribe([this] { InitializeCloudRemoteConfig(); });
}

void QuorvaneGamesCloudRemoteConfig::InitializeCloudRemoteConfig() {
  RemoteConfigInstance = &engine::cloud::RemoteConfig::DefaultInstance();
  std::map<std::string, engine::cloud::RemoteDefault> defaults;
  auto add = [&defaults](const std::string& key, engine::cloud::RemoteDefault value) {
    // emplace does not overwrite, and the string list is added first, so a key found in both lists
    // keeps its string value.
    if (!defaults.emplace(key, std::move(value)).second)
      engine::Debug::LogError("Remote config default \"" + key + "\" is set twice; the first value is kept");
  };
  // A string default with an empty value is left out, while an integer default of 0 is kept.
  for (const auto& entry : defaultStringValues)
    if (!entry.key.empty() && !entry.value.empty()) add(entry.key, entry.value);
  for (const auto& entry : defaultIntValues)
    if (!entry.key.empty()) add(entry.key, static_cast<std::int64_t>(entry.value));

  engine::Ref<QuorvaneGamesCloudRemoteConfig> self(this);
  // The result is not looked at: the fetch starts whatever the service answers about the defaults.
  RemoteConfigInstance->SetDefaults(std::move(defaults), [self](const engine::cloud::TaskResult&) {
    if (!self) return;
    engine::Debug::Log("RemoteConfig configured and ready!");
    self->FetchDataAsync();
  });
}

void QuorvaneGamesCloudRemoteConfig::FetchDataAsync() {
  engine::Debug::Log("Fetching data...");
  engine::Ref<QuorvaneGamesCloudRemoteConfig> self(this);
  Service().Fetch(kCacheExpirationSeconds, [self](const engine::cloud::TaskResult& result) {
    if (self) self->FetchComplete(result);
  });
}

void QuorvaneGamesCloudRemoteConfig::RetryFetch() {
  // Created once and then reused, because the object holds the grown delay; a new one would begin
  // at 5 s again.
  if (!fetchRetry_) fetchRetry_ = std::make_unique<CloudRetry>(*this, "RetryFetchData", [this] { FetchDataAsync(); });
  engine::Debug::LogWarning("Remote values are not active; the fetch is retried in " +
                            std::to_string(static_cast<int>(fetchRetry_->nextDelay())) + " s");
  fetchRetry_->Failed();
}

void QuorvaneGamesCloudRemoteConfig::FetchComplete(const engine::cloud::TaskResult& result) {
  // This status is only logged; the decision further down rests on the service's own record of the
  // last fetch.
  switch (result.status) {
    case engine::cloud::TaskStatus::Cancelled: engine::Debug::Log("Fetch canceled."); break;
    case engine::cloud::TaskStatus::Faulted: engine::Debug::Log("Fetch encountered an error."); break;
    case engine::cloud::TaskStatus::Completed: engine::Debug::Log("Fetch completed successfully!"); break;
  }
  engine::cloud::RemoteConfig& service = Service();
  const engine::cloud::ConfigInfo info = service.info();
  switch (info.lastFetchStatus) {
    case engine::cloud::LastFetchStatus::Pending:
      engine::Debug::Log("Latest Fetch call still pending.");
      return;
    case engine::cloud::LastFetchStatus::Failure:
      // The reason None logs nothing here, yet the retry below is still scheduled.
      if (info.lastFetchFailureReason == engine::cloud::FetchFailureReason::Throttled)
        engine::Debug::LogError("RC Fetch throttled until " + engine::Culture::FormatDateTime(info.throttledEndTime));
      else if (info.lastFetchFailureReason == engine::cloud::FetchFailureReason::Other)
        engine::Debug::LogError(std::string("RC Fetch failed for unknown reason ") + ReasonName(info.lastFetchFailureReason));
      RetryFetch();
      return;
    case engine::cloud::LastFetchStatus::Success:
      // Cancels a retry that is still waiting and sets the delay back to 5 s; there is no object
      // to tell if no fetch has failed so far.
      if (fetchRetry_) fetchRetry_->Succeeded();
      service.Activate([](const engine::cloud::ActivateResult&) {
        engine::Debug::Log("Remote data loaded and ready (last fetch time " +
                           engine::Culture::FormatDateTime(Service().info().fetchTime) + ").");
        // The store's gate stays subscribed after the first raise, so a second one would make it
        // choose and open its path again.
        if (DataLoadedFromServer) return;
        DataLoadedFromServer = true;
        DataLoadedFromServerEvent.Raise();
      });
      return;
  }
}
