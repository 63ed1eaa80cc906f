#pragma once
// Remote configuration as game code sees it: defaults, a fetch with a cache expiration, activation, the last
// fetch's status and typed values by key. Answers arrive on the main thread in a later frame.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/cloud/CloudResults.h"
#include "platform/cloud/config/ConfigValue.h"
#include "platform/cloud/documents/Value.h"

namespace engine::cloud {

enum class LastFetchStatus { Success, Failure, Pending };
// Why the last fetch failed: None when it did not fail; Throttled (see throttledEndTime); Other for the rest.
enum class FetchFailureReason { None, Throttled, Other };

const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // Pending also before the first fetch ever
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::string lastFetchError;
  Timestamp fetchTime{};         // of the last successful fetch (the epoch when there was none)
  Timestamp throttledEndTime{};  // when the last fetch was throttled: when fetching is allowed again
};

struct ActivateResult {
  TaskStatus status = TaskStatus::Completed;
  std::string error;
  bool activated = false;  // fetched values that were not active yet became active
};

using RemoteDefault = std::variant<bool, std::int64_t, double, std::string>;

class RemoteConfig {
 public:
  using TaskCallback = std::function<void(const TaskResult&)>;
  using ActivateCallback = std::function<void(const ActivateResult&)>;

  virtual ~RemoteConfig() = default;

  static RemoteConfig& DefaultInstance();

  // Replaces the defaults once the answer arrives.
  virtual void SetDefaults(std::map<std::string, RemoteDefault> defaults, TaskCallback done) = 0;
  // Fetches the server's values unless the last successful fetch is younger than the expiration.
  virtual void Fetch(double cacheExpirationSeconds, TaskCallback done) = 0;
  // Makes the fetched values the active ones.
  virtual void Activate(ActivateCallback done) = 0;

  // Active fetched value, else default, else none (false, 0, 0.0, "").
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual ConfigInfo info() const = 0;
};

}  // namespace engine::cloud
