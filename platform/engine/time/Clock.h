#pragma once
// Wall clock (UTC) and a monotonic clock. In tests and headless runs both are virtual: they start where they
// are set and move only with the frame loop or an explicit Advance. Safe to read from any thread.

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint UtcNow();
  // The device's local clock: UTC moved by the device's time-zone offset (0 unless set).
  static TimePoint LocalNow();
  static void SetLocalOffsetSeconds(double seconds);
  static double LocalOffsetSeconds();
  static double MonotonicSeconds();

  static void UseVirtual(TimePoint start);
  static void UseReal();
  static bool IsVirtual();
  // Virtual mode only: moves both clocks forward (time passing while the game is in the background, say).
  static void Advance(double seconds);
  static void SetUtcNow(TimePoint now);

  // 2026-01-01T00:00:00Z, where virtual clocks start unless told otherwise.
  static TimePoint DefaultVirtualStart();
  // Out-of-range seconds (and NaN) give the nearest end of the range, never an overflow.
  static TimePoint FromUnixSeconds(double seconds);
  static double ToUnixSeconds(TimePoint point);

  // The dates the clock holds with room to add to them: from 1900-01-01 up to (not including) 2201-01-01.
  // Every date that enters from outside (a server's answer, a stored time, the command line) is checked
  // against it before it is used.
  static constexpr int kEarliestYear = 1900;
  static constexpr int kLatestYear = 2200;
  static TimePoint EarliestTime();
  static TimePoint LatestTime();  // the last moment of kLatestYear
  static bool InRange(TimePoint point);
  static bool YearInRange(long long year) { return year >= kEarliestYear && year <= kLatestYear; }
  // Nothing when the value lies outside the range (or is not a number).
  static std::optional<TimePoint> FromUnixSecondsInRange(double seconds);
  static std::optional<TimePoint> FromUnixMicrosInRange(std::int64_t micros);
  // point + seconds, stopping at the ends of the range (NaN adds nothing).
  static TimePoint AddSeconds(TimePoint point, double seconds);
};

}  // namespace engine
