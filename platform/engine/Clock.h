#pragma once
// Wall clock (UTC) and a monotonic clock. In tests and headless runs both are virtual: they start where they
// are set and move only with the frame loop or an explicit Advance. Safe to read from any thread.

#include <chrono>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint UtcNow();
  static double MonotonicSeconds();

  static void UseVirtual(TimePoint start);
  static void UseReal();
  static bool IsVirtual();
  // Virtual mode only: moves both clocks forward (time passing while the game is in the background, say).
  static void Advance(double seconds);
  static void SetUtcNow(TimePoint now);

  // 2026-01-01T00:00:00Z, where virtual clocks start unless told otherwise.
  static TimePoint DefaultVirtualStart();
  static TimePoint FromUnixSeconds(double seconds);
  static double ToUnixSeconds(TimePoint point);
};

}  // namespace engine
