#pragma once
// The embedded remote configuration. The "server" is a JSON file of the content folder (remote-config.json or
// the file named in the settings), read on a worker thread. Fetched values, the active values, the fetch time
// and the last status persist in the data folder, so a start within the cache expiration needs no fetch.
//
// A throttled fetch keeps failing as throttled until its throttling end time.
//
// Test controls: script the next fetches (success, throttled, other failure, cancelled, pending until
// released), offline, server values in place of the file, latency in frames, and the number of server reads.

#include <deque>
#include <memory>
#include <optional>

#include "platform/cloud/config/CloudConfig.h"
#include "platform/cloud/Delivery.h"
#include "platform/cloud/config/RemoteConfig.h"

namespace engine::cloud {

class WorkerThread;

class LocalRemoteConfig : public RemoteConfig {
 public:
  struct FetchScript {
    enum class Kind { Success, Throttled, Failure, Cancelled, Pending };
    Kind kind = Kind::Success;
    double throttleSeconds = 3600;  // Throttled: how long until fetching is allowed again
    std::string message;            // Failure: the reason's text
  };

  explicit LocalRemoteConfig(CloudConfig config);
  ~LocalRemoteConfig() override;

  void SetDefaults(std::map<std::string, RemoteDefault> defaults, TaskCallback done) override;
  void Fetch(double cacheExpirationSeconds, TaskCallback done) override;
  void Activate(ActivateCallback done) override;
  ConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;
  ConfigInfo info() const override { return info_; }
  // Shut down: answers not delivered yet are dropped and every later request is refused; the values stay.
  void Close();

  // Test controls.
  void ScriptNextFetch(FetchScript script) { scripts_.push_back(std::move(script)); }
  // Completes fetches held by a Pending script as if the server had answered.
  void CompletePendingFetches();
  void SetOffline(bool offline) { offline_ = offline; }
  // Server values used in place of the file (an object of texts, numbers and truth values).
  void SetServerValues(nlohmann::json values) { serverValues_ = std::move(values); }
  void SetLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
  int serverFetches() const { return serverFetches_; }

 private:
  using Values = std::map<std::string, std::string>;
  void StartServerFetch(TaskCallback done);
  void Fail(FetchFailureReason reason, std::string message, TaskStatus status, TaskCallback done);
  void Load();
  void Persist() const;

  CloudConfig config_;
  Values defaults_;
  Values active_;
  Values fetched_;
  bool hasFetched_ = false;
  bool fetchedActive_ = true;
  ConfigInfo info_;
  std::deque<FetchScript> scripts_;
  std::vector<TaskCallback> heldFetches_;
  std::optional<nlohmann::json> serverValues_;
  bool offline_ = false;
  bool closed_ = false;
  int latencyFrames_ = 0;
  int serverFetches_ = 0;
  Delivery::Token token_ = Delivery::MakeToken();
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace engine::cloud
