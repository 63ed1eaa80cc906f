/*
 * Defines the shared frame state and measures real time from the monotonic clock reading taken at
 * Reset.
 */
#include "platform/engine/time/Time.h"

#include "platform/engine/time/Clock.h"

namespace engine {

Time::State Time::state_{};

double Time::realtimeSinceStartup() { return Clock::MonotonicSeconds() - state_.startMonotonic; }

void Time::Reset() {
  state_ = State{};
  state_.startMonotonic = Clock::MonotonicSeconds();
}

}  // namespace engine
