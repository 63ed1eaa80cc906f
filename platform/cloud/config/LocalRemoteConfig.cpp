/*
 * Plays the remote configuration server from a local JSON file and keeps its answers between runs.
 * A fetch fills the fetched map, Activate copies that map to the active one, and GetValue looks in
 * the active map before the defaults, so a finished fetch changes no reading until it is
 * activated. The file is read on the worker thread, but fetch results reach the maps only inside
 * posted deliveries. The token ties both to this object's life: replacing or dropping it cuts off
 * answers still on their way.
 */
#include "platform/cloud/config/LocalRemoteConfig.h"

#include <cmath>
#include <set>

#include "platform/engine/text/JsonFile.h"
#include "platform/cloud/WorkerThread.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/runtime/Debug.h"

namespace engine::cloud {

namespace {

std::int64_t ToMicros(Timestamp time) {
  return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

Timestamp After(Timestamp start, double seconds) { return Clock::AddSeconds(start, seconds); }

std::string DefaultText(const RemoteDefault& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* real = std::get_if<double>(&value)) return nlohmann::json(*real).dump();
  return std::get<std::string>(value);
}

// The server's answer: every key with a text, number or truth value; nested values as their JSON text.
std::optional<std::map<std::string, std::string>> ServerValues(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  std::map<std::string, std::string> values;
  for (const auto& [key, item] : json.items()) {
    // A null counts as an absent key, so the default shows through: {"a": 1, "b": null} yields
    // only a, as "1".
    if (item.is_null()) continue;
    values[key] = item.is_string() ? item.get<std::string>() : item.dump();
  }
  return values;
}

nlohmann::json ValuesJson(const std::map<std::string, std::string>& values) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, text] : values) json[key] = text;
  return json;
}

std::map<std::string, std::string> ValuesFrom(const nlohmann::json& json) {
  std::map<std::string, std::string> values;
  if (!json.is_object()) return values;
  for (const auto& [key, item] : json.items())
    if (item.is_string()) values[key] = item.get<std::string>();
  return values;
}

LastFetchStatus StatusFrom(const std::string& text) {
  if (text == "success") return LastFetchStatus::Success;
  if (text == "failure") return LastFetchStatus::Failure;
  return LastFetchStatus::Pending;
}

FetchFailureReason ReasonFrom(const std::string& text) {
  if (text == "throttled") return FetchFailureReason::Throttled;
  if (text == "other") return FetchFailureReason::Other;
  return FetchFailureReason::None;
}

}  // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success: return "success";
    case LastFetchStatus::Failure: return "failure";
    case LastFetchStatus::Pending: return "pending";
  }
  return "?";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::None: return "none";
    case FetchFailureReason::Throttled: return "throttled";
    case FetchFailureReason::Other: return "other";
  }
  return "?";
}

// config_ is declared before the members built from it, so it is filled when they read it. Loading
// happens right here, so values activated in an earlier run can be read before any fetch.
LocalRemoteConfig::LocalRemoteConfig(CloudConfig config)
    : config_(std::move(config)),
      offline_(config_.offline),
      latencyFrames_(config_.fetchLatencyFrames),
      worker_(std::make_unique<WorkerThread>("remote config", config_.waitForWorkers)) {
  Load();
}

LocalRemoteConfig::~LocalRemoteConfig() {
  // The token goes before the worker stops: a job ending in between finds its weak pointer expired
  // and posts nothing that would use this object.
  token_.reset();
  worker_->Stop();
}

void LocalRemoteConfig::Load() {
  auto json = JsonFile::Read(config_.DataFile(config_.remoteConfigCacheFile, "cloud-remote-config.json"));
  if (!json || !json->is_object()) return;
  auto micros = [&](const char* key) -> std::int64_t {
    auto found = json->find(key);
    return found != json->end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
  };
  auto text = [&](const char* key) -> std::string {
    auto found = json->find(key);
    return found != json->end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  if (json->contains("fetched")) {
    fetched_ = ValuesFrom((*json)["fetched"]);
    hasFetched_ = true;
  }
  if (json->contains("active")) active_ = ValuesFrom((*json)["active"]);
  if (auto flag = json->find("fetchedActive"); flag != json->end() && flag->is_boolean()) fetchedActive_ = flag->get<bool>();
  info_.lastFetchStatus = StatusFrom(text("lastFetchStatus"));
  info_.lastFetchFailureReason = ReasonFrom(text("lastFetchFailureReason"));
  info_.lastFetchError = text("lastFetchError");
  // A stored time the clock cannot hold is dropped: the cache then counts as never fetched, or not throttled.
  auto time = [&](const char* key) -> Timestamp {
    const std::int64_t stored = micros(key);
    if (auto point = Clock::FromUnixMicrosInRange(stored)) return *point;
    Debug::LogError("Remote config: the cached " + std::string(key) + " " + std::to_string(stored) +
                    " is outside the years the clock holds; it was dropped");
    return Timestamp{};
  };
  info_.fetchTime = time("fetchTime");
  info_.throttledEndTime = time("throttledEndTime");
}

void LocalRemoteConfig::Persist() const {
  nlohmann::json json = {
      {"active", ValuesJson(active_)},
      {"fetchedActive", fetchedActive_},
      {"lastFetchStatus", LastFetchStatusName(info_.lastFetchStatus)},
      {"lastFetchFailureReason", FetchFailureReasonName(info_.lastFetchFailureReason)},
      {"lastFetchError", info_.lastFetchError},
      {"fetchTime", ToMicros(info_.fetchTime)},
      {"throttledEndTime", ToMicros(info_.throttledEndTime)},
  };
  // Written only after a successful fetch: Load takes the key's presence, even with an empty map,
  // as proof that one happened.
  if (hasFetched_) json["fetched"] = ValuesJson(fetched_);
  JsonFile::Write(config_.DataFile(config_.remoteConfigCacheFile, "cloud-remote-config.json"), json);
}

void LocalRemoteConfig::Close() {
  // A new token cuts off the answers posted under the old one, and it cannot be left empty because
  // refusals after closing are posted through it. Held callbacks are dropped unanswered, so a
  // later CompletePendingFetches finds nothing to start.
  token_ = Delivery::MakeToken();
  worker_->Stop();
  heldFetches_.clear();
  closed_ = true;
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, RemoteDefault> defaults, TaskCallback done) {
  if (closed_) {
    Delivery::Refuse<TaskResult>(token_, std::move(done));
    return;
  }
  // Converted now but swapped in at delivery, so GetValue sees the old defaults until then. They
  // are never written to the cache file and must be set again in each run.
  Values texts;
  for (const auto& [key, value] : defaults) texts[key] = DefaultText(value);
  Delivery::Post(token_, 0, [this, texts = std::move(texts), done = std::move(done)]() mutable {
    defaults_ = std::move(texts);
    if (done) done(TaskResult{});
  });
}

// Common end of a fetch that fails before any server read. The failure is recorded at delivery,
// not at the call, and the value maps stay as they are, so earlier values remain readable. A
// cancelled fetch hands its callback an empty error, while lastFetchError still keeps the message.
void LocalRemoteConfig::Fail(FetchFailureReason reason, std::string message, TaskStatus status, TaskCallback done) {
  Delivery::Post(token_, latencyFrames_, [this, reason, message = std::move(message), status, done = std::move(done)] {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    info_.lastFetchError = message;
    Persist();
    if (done) done(TaskResult{status, status == TaskStatus::Faulted ? message : std::string()});
  });
}

// The checks run in a fixed order: a queued script, the failFetch switch, a fresh cache,
// throttling, offline, then the server. A script therefore bypasses the cache and a running
// throttle, failFetch fails even with a fresh cache, and a fresh cache answers even while
// throttled or offline.
void LocalRemoteConfig::Fetch(double cacheExpirationSeconds, TaskCallback done) {
  if (closed_) {
    Delivery::Refuse<TaskResult>(token_, std::move(done));
    return;
  }
  std::optional<FetchScript> script;
  if (!scripts_.empty()) {
    script = std::move(scripts_.front());
    scripts_.pop_front();
  }
  const Timestamp now = Clock::UtcNow();
  if (!script && config_.failFetch) {
    info_.lastFetchStatus = LastFetchStatus::Pending;
    Fail(FetchFailureReason::Other, "Fetch refused (remoteConfig.failFetch)", TaskStatus::Faulted, std::move(done));
    return;
  }
  if (!script) {
    // An expiration that is zero, negative, infinite or NaN always leads past the cache, and so
    // does a clock set back before fetchTime. With a fetch at 12:00:00 and 3600 seconds, 12:59:59
    // is served from the cache and 13:00:00 is not.
    const bool fresh = hasFetched_ && std::isfinite(cacheExpirationSeconds) && cacheExpirationSeconds > 0 &&
                       now >= info_.fetchTime && now < After(info_.fetchTime, cacheExpirationSeconds);
    if (fresh) {
      // Served from the stored fetch: no request reaches the server.
      Delivery::Post(token_, latencyFrames_, [this, done = std::move(done)] {
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::None;
        info_.lastFetchError.clear();
        if (done) done(TaskResult{});
      });
      return;
    }
    if (info_.lastFetchFailureReason == FetchFailureReason::Throttled && now < info_.throttledEndTime) {
      // The server keeps refusing until the throttling ends.
      info_.lastFetchStatus = LastFetchStatus::Pending;
      Fail(FetchFailureReason::Throttled, "Fetch throttled", TaskStatus::Faulted, std::move(done));
      return;
    }
    if (offline_) {
      info_.lastFetchStatus = LastFetchStatus::Pending;
      Fail(FetchFailureReason::Other, "The remote configuration server cannot be reached", TaskStatus::Faulted,
           std::move(done));
      return;
    }
    StartServerFetch(std::move(done));
    return;
  }
  info_.lastFetchStatus = LastFetchStatus::Pending;
  switch (script->kind) {
    case FetchScript::Kind::Success:
      StartServerFetch(std::move(done));
      return;
    case FetchScript::Kind::Throttled: {
      info_.throttledEndTime = After(now, script->throttleSeconds);
      Fail(FetchFailureReason::Throttled, "Fetch throttled", TaskStatus::Faulted, std::move(done));
      return;
    }
    case FetchScript::Kind::Failure:
      Fail(FetchFailureReason::Other, script->message.empty() ? "Scripted fetch failure" : script->message,
           TaskStatus::Faulted, std::move(done));
      return;
    case FetchScript::Kind::Cancelled:
      Fail(FetchFailureReason::Other, "Fetch cancelled", TaskStatus::Cancelled, std::move(done));
      return;
    case FetchScript::Kind::Pending:
      // The callback is parked with the status at Pending; it is answered only after
      // CompletePendingFetches starts a real read for it.
      heldFetches_.push_back(std::move(done));
      return;
  }
}

void LocalRemoteConfig::CompletePendingFetches() {
  auto held = std::move(heldFetches_);
  heldFetches_.clear();
  for (auto& done : held) StartServerFetch(std::move(done));
}

void LocalRemoteConfig::StartServerFetch(TaskCallback done) {
  info_.lastFetchStatus = LastFetchStatus::Pending;
  ++serverFetches_;
  const auto file = config_.ContentFile(config_.remoteConfigFile);
  std::optional<nlohmann::json> override = serverValues_;
  const int frames = latencyFrames_;
  // The values are the server's as of the request, so the cache is counted from it.
  const Timestamp requested = Clock::UtcNow();
  // The job gets copies of the path, server values and latency, so the worker thread never reads
  // members the main thread may change. The object pointer is only passed on to the delivery, and
  // the weak token does not keep deliveries alive after Close.
  worker_->Run([this, file, override = std::move(override), frames, requested, done = std::move(done),
                owner = std::weak_ptr<int>(token_)]() mutable {
    std::optional<Values> values;
    std::string error;
    if (override) {
      values = ServerValues(*override);
    } else {
      std::error_code missing;
      if (!std::filesystem::exists(file, missing)) {
        error = "The remote configuration on the server is missing";
        Debug::LogError("remote config: " + file.string() + " is missing");
      } else if (auto json = JsonFile::Read(file)) {
        values = ServerValues(*json);
      }
    }
    if (!values && error.empty()) {
      error = "The remote configuration on the server is not a JSON object";
      Debug::LogError("remote config: " + file.string() + " is not a JSON object of values");
    }
    auto token = owner.lock();
    if (!token) return;
    Delivery::Post(token, frames, [this, values = std::move(values), error, requested, done = std::move(done)] {
      if (!values) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Other;
        info_.lastFetchError = error;
        Persist();
        if (done) done(TaskResult{TaskStatus::Faulted, error});
        return;
      }
      // The map is replaced as a whole, so a key removed on the server is gone after the next
      // activation. The flag is cleared even when the values are the same as before, so that
      // activation reports activated.
      fetched_ = *values;
      hasFetched_ = true;
      fetchedActive_ = false;
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::None;
      info_.lastFetchError.clear();
      info_.fetchTime = requested;
      Persist();
      if (done) done(TaskResult{});
    });
  });
}

void LocalRemoteConfig::Activate(ActivateCallback done) {
  if (closed_) {
    Delivery::Refuse<ActivateResult>(token_, std::move(done));
    return;
  }
  // The test runs at delivery, so a fetch answered between the call and this point is included. A
  // second Activate without a new fetch completes with activated false and writes nothing.
  Delivery::Post(token_, 0, [this, done = std::move(done)] {
    ActivateResult result;
    if (hasFetched_ && !fetchedActive_) {
      active_ = fetched_;
      fetchedActive_ = true;
      result.activated = true;
      Persist();
    }
    if (done) done(result);
  });
}

// A key present in the active map wins even with an empty text; the default is used only when the
// key is absent. Values loaded from the cache file count as Remote too.
ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  if (auto found = active_.find(key); found != active_.end()) return ConfigValue(found->second, ValueSource::Remote);
  if (auto found = defaults_.find(key); found != defaults_.end()) return ConfigValue(found->second, ValueSource::Default);
  return ConfigValue();
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::set<std::string> keys;
  for (const auto& [key, text] : active_) keys.insert(key);
  for (const auto& [key, text] : defaults_) keys.insert(key);
  return {keys.begin(), keys.end()};
}

}  // namespace engine::cloud
