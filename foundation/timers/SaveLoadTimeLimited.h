#pragma once
// The stored record of one persistent countdown: "TL_" + id in document "global", the seconds left, '#' and
// the moment they were saved as a date text ("100#01/01/2026 00:00:00"). Keys are global, so two countdowns
// with one id share a record; the free chests read the same record.
//
// The moment is written and read in the invariant culture, whatever the device's culture: the record travels
// with the cloud copy to other devices, where a culture's date order would read it wrongly. A record that
// cannot be read logs an error line and is removed; the countdown then starts from its full duration.
//
// The clock is the trusted time (QuorvaneGamesTimeManager::CurrentTime), or the device's local clock when
// GlobalVariables::useLocalTimeForTimers was set at the type's first use.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/time/Clock.h"

class SaveLoadTimeLimited {
 public:
  using TimePoint = engine::Clock::TimePoint;

  static constexpr const char* kDocument = "global";
  static constexpr const char* kKeyPrefix = "TL_";
  static constexpr const char* kClockMovedBack =
      "[SAVE LOAD TIME LIMITED] NEKO JE MRKAO VREME, TJ. POMERIO GA JE UNAPRED PA GA JE VRATIO UNAZAD";

  SaveLoadTimeLimited(std::string id, int duration);

  std::string timerID;
  int duration = 0;  // the countdown's full duration; what a missing record gives

  // Copied from GlobalVariables::useLocalTimeForTimers at the first use of the type.
  static bool useLocalTime();

  // False (remaining = duration, not finished) without a usable record; otherwise the saved seconds less the
  // whole seconds since the saved moment (nothing is credited when that moment lies ahead), finished when
  // nothing is left. The remaining time may be negative.
  bool LoadTimer(bool& finished, int& remaining);
  void SaveTimer(int remaining);
  void DeleteTimer();

  std::string Key() const { return kKeyPrefix + timerID; }

  // The clock all saving and loading goes by, in whole seconds.
  static TimePoint Now();
  // The record's parts, as every reader of it splits them; nothing when the value cannot be read.
  struct Record {
    long long seconds = 0;
    TimePoint saved;
  };
  static std::optional<Record> ParseRecord(std::string_view value);
  static std::string FormatRecord(int seconds, TimePoint saved);
  // The record's seconds less the whole seconds from its moment to now; a moment ahead of now credits nothing.
  static int RemainingAt(const Record& record, TimePoint now);

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  static std::optional<bool> useLocalTime_;
};
