#pragma once
// The season definition as far as the season window goes: the season's id and name and its start and end,
// each a date text read with the "en-US" conventions and compared, as written (UTC), with the trusted time.

#include <optional>
#include <string>

#include "platform/engine/time/Clock.h"

struct BattlePassData {
  std::string battlePassID;
  std::string battlePassName;
  std::string startsOnDate;  // e.g. "3/1/2026 12:00:00 AM"
  std::string endsOnDate;

  // The date of a text; nothing when it does not read.
  static std::optional<engine::Clock::TimePoint> ParseDate(const std::string& text);
};
