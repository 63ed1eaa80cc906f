#pragma once
// A date carried as text inside JSON records from the cloud (tournament and season definitions):
// {"value": "12/31/2026 10:00:00 PM"}. The text is read with the "en-US" conventions (ISO 8601 too), as UTC.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/time/Clock.h"

struct JsonDateTime {
  using TimePoint = engine::Clock::TimePoint;

  std::string value;

  // Nothing when the text is not a date; the caller decides what a bad definition means.
  std::optional<TimePoint> ToDateTime() const;
  // The date's general text in the device's culture.
  static JsonDateTime FromDateTime(TimePoint date);
};

// A missing or non-text "value" reads as the empty text, which is no date.
void from_json(const nlohmann::json& json, JsonDateTime& date);
void to_json(nlohmann::json& json, const JsonDateTime& date);
