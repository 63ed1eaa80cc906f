#pragma once
// Remote configuration for the whole game: sets the in-app defaults once the cloud client is ready, fetches
// (values younger than an hour are reused without asking the server), activates, and answers values by key.
//
// Readers test DataLoadedFromServer first and subscribe to DataLoadedFromServerEvent only while it is false;
// the subscription is meant to stay. A failed or throttled fetch is retried, 5 s later with a doubling delay up
// to 5 min and at once when connectivity comes back, so the values become active once the service answers.

#include <memory>
#include <string>
#include <vector>

#include "foundation/cloud/CloudRetry.h"
#include "platform/cloud/config/ConfigValue.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"

namespace engine::cloud {
class RemoteConfig;
struct TaskResult;
}  // namespace engine::cloud

struct RemoteConfigStringKeyValue {
  std::string key;
  std::string value;
};

struct RemoteConfigIntKeyValue {
  std::string key;
  int value = 0;
};

class QuorvaneGamesCloudRemoteConfig : public engine::Behaviour {
 public:
  static constexpr double kCacheExpirationSeconds = 3600;

  // Taken when the set-up starts; the embedded default service unless a test put another in place.
  static engine::cloud::RemoteConfig* RemoteConfigInstance;
  static engine::Ref<QuorvaneGamesCloudRemoteConfig> Instance;
  // Raised once, when fetched values became active.
  static engine::Event<> DataLoadedFromServerEvent;
  static bool DataLoadedFromServer;

  // The in-app defaults, set by the scene.
  std::vector<RemoteConfigStringKeyValue> defaultStringValues;
  std::vector<RemoteConfigIntKeyValue> defaultIntValues;

  // The active value of the key (fetched, else default, else none: false, 0, 0.0 or "").
  static engine::cloud::ConfigValue GetValue(const std::string& key);

  void InitializeCloudRemoteConfig();

  // The fetch's retry once one failed (for the program's report and tests).
  const CloudRetry* fetchRetry() const { return fetchRetry_.get(); }

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Start() override;

 private:
  void FetchDataAsync();
  void FetchComplete(const engine::cloud::TaskResult& result);
  void RetryFetch();

  engine::Subscription cloudReady_;
  std::unique_ptr<CloudRetry> fetchRetry_;
};
