/*
 * Serves both clocks from one state behind a mutex. In virtual mode the reads return stored
 * values, which Advance moves together; in real mode they go to the system and steady clocks
 * instead.
 */
#include "platform/engine/Clock.h"

#include <mutex>

namespace engine {

namespace {
struct ClockState {
  std::mutex mutex;
  bool isVirtual = true;
  Clock::TimePoint virtualUtc = Clock::DefaultVirtualStart();
  double virtualMonotonic = 1000.0;
};
ClockState& State() {
  // Built on first use, so the clock also works during the start-up of other static objects.
  static ClockState state;
  return state;
}
double RealMonotonic() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock::TimePoint Clock::DefaultVirtualStart() { return FromUnixSeconds(1767225600.0); }

Clock::TimePoint Clock::FromUnixSeconds(double seconds) {
  // The cast drops whatever is finer than one tick of the system clock.
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds)));
}

double Clock::ToUnixSeconds(TimePoint point) {
  return std::chrono::duration<double>(point.time_since_epoch()).count();
}

Clock::TimePoint Clock::UtcNow() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.isVirtual ? state.virtualUtc : std::chrono::system_clock::now();
}

double Clock::MonotonicSeconds() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.isVirtual ? state.virtualMonotonic : RealMonotonic();
}

void Clock::UseVirtual(TimePoint start) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.isVirtual = true;
  state.virtualUtc = start;
  // The monotonic clock starts over here, so readings from before the switch can't be compared
  // with later ones.
  state.virtualMonotonic = 1000.0;
}

void Clock::UseReal() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.isVirtual = false;
}

bool Clock::IsVirtual() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.isVirtual;
}

void Clock::Advance(double seconds) {
  // Zero and negative steps are dropped, so Advance can't turn the monotonic clock back.
  if (seconds <= 0.0) return;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.isVirtual) return;
  state.virtualUtc += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
  state.virtualMonotonic += seconds;
}

void Clock::SetUtcNow(TimePoint now) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Moves the wall clock alone, backwards too; the monotonic clock keeps its value.
  state.virtualUtc = now;
}

}  // namespace engine
