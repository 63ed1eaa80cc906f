#pragma once
// Analytics stand-in: events with ordered, typed parameters, user properties and the app-instance id.
// Every call is journalled and kept for tests; event and parameter names are kept exactly as given.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Deferred.h"
#include "platform/services/telemetry/Journal.h"
#include "platform/services/ServiceSettings.h"

namespace engine::services {

struct Parameter {
  using Value = std::variant<std::int64_t, double, std::string>;

  Parameter(std::string parameterName, int number) : name(std::move(parameterName)), value(std::int64_t{number}) {}
  Parameter(std::string parameterName, long number) : name(std::move(parameterName)), value(std::int64_t{number}) {}
  Parameter(std::string parameterName, long long number)
      : name(std::move(parameterName)), value(static_cast<std::int64_t>(number)) {}
  Parameter(std::string parameterName, double number) : name(std::move(parameterName)), value(number) {}
  Parameter(std::string parameterName, std::string text) : name(std::move(parameterName)), value(std::move(text)) {}
  Parameter(std::string parameterName, const char* text) : name(std::move(parameterName)), value(std::string(text)) {}

  // "int64", "double" or "text".
  const char* typeName() const;
  nlohmann::json ToJson() const;
  bool operator==(const Parameter&) const = default;

  std::string name;
  Value value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<Parameter> parameters;
};

class Analytics {
 public:
  using AppInstanceIdCallback = std::function<void(bool succeeded, const std::string& id)>;

  Analytics(Journal& journal, AnalyticsSettings settings);
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
  void LogEvent(const std::string& name, const std::string& parameterName, const char* value);
  void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value);
  void LogEvent(const std::string& name, const std::string& parameterName, int value) {
    LogEvent(name, parameterName, std::int64_t{value});
  }
  void LogEvent(const std::string& name, const std::string& parameterName, double value);
  void LogEvent(const std::string& name, std::vector<Parameter> parameters);

  void SetUserProperty(const std::string& name, const std::string& value);

  // Asks for the app-instance id on a worker thread; the answer reaches the callback on the main thread
  // on a later frame (failure: succeeded false and an empty id).
  void GetAppInstanceId(AppInstanceIdCallback done);

  // What tests read (main thread).
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
  void ClearRecords();

  // Waits for the worker threads; their answers are then queued for the next frame (tests, shutdown).
  void FinishWork();

  // The next app-instance id answers: an id, or nothing for a failure.
  void ScriptAppInstanceId(std::optional<std::string> id);

 private:
  Journal& journal_;
  AnalyticsSettings settings_;
  std::vector<AnalyticsEvent> events_;
  std::map<std::string, std::string> userProperties_;
  std::mutex workersMutex_;
  std::vector<std::jthread> workers_;
  Deferred deferred_;
};

}  // namespace engine::services
