/*
 * Journals analytics calls and keeps them in memory for reading back. The LogEvent overloads all
 * end in the one that takes a parameter list, which is where events are journalled and stored. The
 * app-instance id takes a longer path: the answer is chosen on the calling thread, a worker posts
 * it to the main thread, and a guard from deferred_ stands between that post and this object.
 */
#include "platform/services/telemetry/Analytics.h"

#include "platform/engine/runtime/MainThread.h"

namespace engine::services {

// The cases follow the order of the alternatives in Value, so reordering the variant means
// changing them too.
const char* Parameter::typeName() const {
  switch (value.index()) {
    case 0: return "int64";
    case 1: return "double";
    default: return "text";
  }
}

// The type travels beside the value, so a reader need not infer it from the number: ("level", 3)
// gives name "level", type "int64", value 3.
nlohmann::json Parameter::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  out["name"] = name;
  out["type"] = typeName();
  std::visit([&out](const auto& held) { out["value"] = held; }, value);
  return out;
}

Analytics::Analytics(Journal& journal, AnalyticsSettings settings)
    : journal_(journal), settings_(std::move(settings)) {}

Analytics::~Analytics() { FinishWork(); }  // answers still queued are dropped by the guard

void Analytics::FinishWork() {
  std::vector<std::jthread> workers;
  {
    // The list is swapped out under the lock and joined after it is released, so a slow worker
    // does not block a caller that is adding another.
    std::lock_guard lock(workersMutex_);
    workers.swap(workers_);
  }
  workers.clear();  // joins
}

void Analytics::LogEvent(const std::string& name) { LogEvent(name, std::vector<Parameter>{}); }

void Analytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  LogEvent(name, std::vector<Parameter>{Parameter(parameterName, value)});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterName, const char* value) {
  LogEvent(name, std::vector<Parameter>{Parameter(parameterName, value)});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) {
  // The cast picks the long long constructor whichever built-in type std::int64_t is on the
  // platform.
  LogEvent(name, std::vector<Parameter>{Parameter(parameterName, static_cast<long long>(value))});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterName, double value) {
  LogEvent(name, std::vector<Parameter>{Parameter(parameterName, value)});
}

void Analytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& parameter : parameters) list.push_back(parameter.ToJson());
  // The JSON copy has to be built and recorded before the next line moves the parameters away.
  journal_.Record("analytics", "LogEvent", {{"name", name}, {"parameters", std::move(list)}});
  events_.push_back({name, std::move(parameters)});
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  journal_.Record("analytics", "SetUserProperty", {{"name", name}, {"value", value}});
  userProperties_[name] = value;
}

void Analytics::GetAppInstanceId(AppInstanceIdCallback done) {
  journal_.Record("analytics", "GetAppInstanceId");
  std::optional<std::string> answer;
  // Chosen at call time, so a later ScriptAppInstanceId affects later requests and not this one.
  if (!settings_.appInstanceIdFails) answer = settings_.appInstanceId;
  // The worker owns copies only; the guarded answer is dropped if this service is gone by then.
  auto deliver = [answer, done = std::move(done)](Journal* journal) {
    if (journal) journal->Record("analytics", "AppInstanceIdAnswered", {{"succeeded", answer.has_value()}});
    if (done) done(answer.has_value(), answer.value_or(std::string{}));
  };
  std::function<void()> guarded = deferred_.Guard([deliver, this] { deliver(&journal_); });
  std::lock_guard lock(workersMutex_);
  workers_.emplace_back([guarded = std::move(guarded)] { MainThread::Post(guarded); });
}

void Analytics::ClearRecords() {
  events_.clear();
  userProperties_.clear();
}

// An empty string still counts as a successful id; only nullopt scripts a failure, and it leaves
// the stored id in place.
void Analytics::ScriptAppInstanceId(std::optional<std::string> id) {
  settings_.appInstanceIdFails = !id.has_value();
  if (id) settings_.appInstanceId = std::move(*id);
}

}  // namespace engine::services
