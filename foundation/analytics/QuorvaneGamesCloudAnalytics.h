#pragma once
// The sender: turns the game's analytics calls into events of the analytics service, with a trace line for
// each form but the map of values.
//
// A map of values sends one parameter per entry, in the map's order, by the value's kind: int as a 64-bit
// integer, float as a double, text as text, "no value" as the integer -1. Entries of any other kind (bool) are
// left out; the event is still sent.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "foundation/analytics/AnalyticsParameters.h"
#include "platform/engine/objects/Behaviour.h"

using AnalyticsTextParameters = std::map<std::string, std::string>;

class QuorvaneGamesCloudAnalytics : public engine::Behaviour {
 public:
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value);
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters);
  void LogEvent(const std::string& name, const AnalyticsTextParameters& parameters);
};
