/*
 * Serves wall-clock and monotonic time from one process-wide state that is either virtual or real.
 * Reads and changes of that state go through State() and hold its mutex, while the conversion and
 * range functions touch no state and take no lock. Virtual time stands still until Advance or
 * SetUtcNow moves it; real time comes from the system and steady clocks. Conversions from numbers
 * either clamp to the supported range or return nothing when outside it.
 */
#include "platform/engine/time/Clock.h"

#include <cmath>
#include <mutex>

namespace engine {

namespace {
struct ClockState {
  std::mutex mutex;
  bool isVirtual = true;
  Clock::TimePoint virtualUtc = Clock::DefaultVirtualStart();
  double virtualMonotonic = 1000.0;
  double localOffset = 0.0;
};
// Built on first use, so the clock can also be read while other globals are still being
// initialised.
ClockState& State() {
  static ClockState state;
  return state;
}
double RealMonotonic() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock::TimePoint Clock::DefaultVirtualStart() { return FromUnixSeconds(1767225600.0); }

namespace {
using std::chrono::sys_days;
using std::chrono::year_month_day;
const sys_days kEarliestDay = year_month_day{std::chrono::year{Clock::kEarliestYear}, std::chrono::January, std::chrono::day{1}};
const sys_days kEndDay = year_month_day{std::chrono::year{Clock::kLatestYear + 1}, std::chrono::January, std::chrono::day{1}};
constexpr std::int64_t kSecondsPerDay = 86400;
double EarliestUnixSeconds() { return static_cast<double>(kEarliestDay.time_since_epoch().count() * kSecondsPerDay); }
double EndUnixSeconds() { return static_cast<double>(kEndDay.time_since_epoch().count() * kSecondsPerDay); }
}  // namespace

Clock::TimePoint Clock::EarliestTime() { return std::chrono::time_point_cast<TimePoint::duration>(kEarliestDay); }
Clock::TimePoint Clock::LatestTime() {
  // One tick before the excluded end, so LatestTime itself still passes InRange.
  return std::chrono::time_point_cast<TimePoint::duration>(kEndDay) - TimePoint::duration{1};
}
bool Clock::InRange(TimePoint point) { return point >= EarliestTime() && point <= LatestTime(); }

Clock::TimePoint Clock::FromUnixSeconds(double seconds) {
  // NaN compares false with everything and would slip past both range tests, so it is tested by
  // name. The clamps must precede the cast, which is undefined for a double that the tick type
  // cannot hold.
  if (std::isnan(seconds) || seconds < EarliestUnixSeconds()) return EarliestTime();
  if (seconds >= EndUnixSeconds()) return LatestTime();
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds)));
}

std::optional<Clock::TimePoint> Clock::FromUnixSecondsInRange(double seconds) {
  // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
  // rejected too.
  if (!(seconds >= EarliestUnixSeconds() && seconds < EndUnixSeconds())) return std::nullopt;
  return FromUnixSeconds(seconds);
}

std::optional<Clock::TimePoint> Clock::FromUnixMicrosInRange(std::int64_t micros) {
  constexpr std::int64_t kMicrosPerSecond = 1000000;
  // The bounds are whole microseconds in 64-bit integers, so a value next to an end is judged
  // without the rounding of a double.
  const std::int64_t earliest = kEarliestDay.time_since_epoch().count() * kSecondsPerDay * kMicrosPerSecond;
  const std::int64_t end = kEndDay.time_since_epoch().count() * kSecondsPerDay * kMicrosPerSecond;
  if (micros < earliest || micros >= end) return std::nullopt;
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::microseconds(micros)));
}

double Clock::ToUnixSeconds(TimePoint point) {
  return std::chrono::duration<double>(point.time_since_epoch()).count();
}

Clock::TimePoint Clock::AddSeconds(TimePoint point, double seconds) {
  if (std::isnan(seconds)) return point;
  const double at = ToUnixSeconds(point);
  // Compares the seconds with the room left instead of adding first, so huge or infinite values
  // never reach the cast. With 10 seconds left, adding 15 gives LatestTime. A point already past
  // an end is brought back to it.
  if (seconds >= ToUnixSeconds(LatestTime()) - at) return LatestTime();
  if (seconds <= ToUnixSeconds(EarliestTime()) - at) return EarliestTime();
  return point + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
}

Clock::TimePoint Clock::UtcNow() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.isVirtual ? state.virtualUtc : std::chrono::system_clock::now();
}

Clock::TimePoint Clock::LocalNow() {
  // UtcNow and LocalOffsetSeconds each lock the mutex, which is not recursive, so this method must
  // not hold it around them.
  const TimePoint utc = UtcNow();
  return AddSeconds(utc, LocalOffsetSeconds());
}

void Clock::SetLocalOffsetSeconds(double seconds) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.localOffset = std::isfinite(seconds) ? seconds : 0.0;
}

double Clock::LocalOffsetSeconds() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.localOffset;
}

double Clock::MonotonicSeconds() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.isVirtual ? state.virtualMonotonic : RealMonotonic();
}

// Resets the local offset and the monotonic reading as well as the date, so each call starts from
// the same state whatever ran before.
void Clock::UseVirtual(TimePoint start) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.isVirtual = true;
  state.virtualUtc = start;
  state.virtualMonotonic = 1000.0;
  state.localOffset = 0.0;
}

// The monotonic reading jumps from the virtual count to the steady clock's, so readings from
// before and after the switch cannot be compared. The local offset is kept.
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
  // Zero, negative and NaN steps are dropped, so the virtual monotonic clock never runs backwards.
  if (!(seconds > 0.0)) return;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.isVirtual) return;
  // Called with the mutex held, which works only because AddSeconds takes no lock. The date stops
  // at LatestTime while the monotonic count keeps growing.
  state.virtualUtc = AddSeconds(state.virtualUtc, seconds);
  state.virtualMonotonic += seconds;
}

// Moves only the wall clock. In real mode the value is stored but UtcNow does not show it, and
// UseVirtual overwrites it.
void Clock::SetUtcNow(TimePoint now) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.virtualUtc = now;
}

}  // namespace engine
