/*
 * Counts a duration down in a coroutine that keeps two forms of the time in step: the total in
 * `duration` and the units the text is built from. Construction loads the stored record, derives
 * the units and the format, and ticks at once if a record with time left was found. Stopping
 * stores the total and resuming reads it back, so the time away is credited. Both ways to the
 * finish set `timerFinished`, raise the event if asked to, and then remove the record. After a
 * callback or event the code checks `lifetime_` before it touches a member again.
 */
#include "foundation/timers/TimeLimited.h"


#include <fmt/format.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"

namespace {
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

struct Units {
  int days, hours, minutes, seconds;
};
// Integer division truncating toward zero: a negative time gives negative units.
Units UnitsOf(int total) {
  // Each unit is the total in that unit less what the next larger one already holds: 93784 s gives
  // 1 day, 26 - 24 = 2 hours, 1563 - 1560 = 3 minutes and 4 seconds.
  return {total / kSecondsPerDay, total / kSecondsPerHour - (total / kSecondsPerDay) * 24,
          total / kSecondsPerMinute - (total / kSecondsPerHour) * 60, total % kSecondsPerMinute};
}
}  // namespace

// Indexed by TimeType, so the order must match the enum. The placeholder numbers follow the
// argument order in FormatUnits; the day format leaves the seconds out.
const std::array<const char*, 4> TimeLimited::formats{"{3}s", "{2}m {3}s", "{1}h {2}m {3}s", "{0}d {1}h {2}m"};

// Members initialise in declaration order, so `ID` already holds the moved text when
// `saveLoadTimer` reads it; the parameter `id` is empty-handed by then. Declaring `saveLoadTimer`
// before `ID` would break this.
TimeLimited::TimeLimited(std::string id, int durationSeconds, engine::Behaviour* host)
    : duration(durationSeconds),
      ID(std::move(id)),
      component(host),
      originalDuration(durationSeconds),
      saveLoadTimer(ID, durationSeconds) {
  InitializeValues();
}

TimeLimited::TimeLimited(std::string id, int d, int h, int m, int s, engine::Behaviour* host)
    : TimeLimited(std::move(id), d * kSecondsPerDay + h * kSecondsPerHour + m * kSecondsPerMinute + s, host) {}

TimeLimited::~TimeLimited() { ticking.Stop(); }  // the routine reads this object; it saves nothing

void TimeLimited::InitializeValues() {
  // Overwrites `duration` with the time left, while `originalDuration` keeps the full length for
  // RestartTimer.
  const bool recordExisted = saveLoadTimer.LoadTimer(timerFinished, duration);
  // The units and the format first, so that the first tick (which runs at once) counts from them.
  ComputeUnits();
  ChooseFormat();
  if (recordExisted && !timerFinished) StartTimer();
}

void TimeLimited::ComputeUnits() {
  const Units units = UnitsOf(duration);
  days = units.days;
  hours = units.hours;
  minutes = units.minutes;
  seconds = units.seconds;
}

void TimeLimited::ChooseFormat() {
  // The tests run from the widest format down, so one call can drop several steps: 45 s goes from
  // days to hours to minutes to "45s". Nothing here widens the format again.
  if (days == 0 && highestTimeType == DD_HH_MM) highestTimeType = HH_MM_SS;
  if (hours == 0 && highestTimeType == HH_MM_SS) highestTimeType = MM_SS;
  if (minutes == 0 && highestTimeType == MM_SS) highestTimeType = SS;
}

std::string TimeLimited::FormatUnits() const {
  return fmt::format(fmt::runtime(formats[static_cast<std::size_t>(highestTimeType)]), days, hours, minutes, seconds);
}

void TimeLimited::StartTimer(ShowTime showTime) {
  // An earlier routine must end first, or two would take seconds off the same countdown.
  ticking.Stop();
  showTime_ = std::move(showTime);
  timerStarted = true;
  StartTicking();
}

void TimeLimited::StartTicking() {
  if (!component) return;  // the host is gone: nothing can tick
  ticking = component->StartCoroutine(Ticking(showTime_));
}

engine::Routine TimeLimited::Ticking(ShowTime showTime) {
  // A second is taken off before the text is shown: a start at 10 shows 9 at once, and the finish
  // comes after the tenth wait.
  while (duration > 0) {
    if (timerPaused) {
      co_await waitOneSecond;
      continue;
    }
    bool borrowed = false;
    // Borrows through the units like a written subtraction: 1h 0m 0s becomes 0h 59m 59s. The
    // larger units change only on a borrow, so the format is chosen anew only then.
    if (--seconds < 0) {
      seconds = 59;
      borrowed = true;
      if (--minutes < 0) {
        minutes = 59;
        if (--hours < 0) {
          hours = 23;
          --days;
        }
      }
    }
    if (borrowed) ChooseFormat();
    formatString = FormatUnits();
    --duration;
    if (showTime) {
      const std::weak_ptr<int> alive = lifetime_;
      showTime(formatString);
      if (alive.expired()) co_return;
    }
    co_await waitOneSecond;
  }
  // ReduceTimeFromTimer can push the total and its units below zero; the last text must still show
  // zeros.
  days = hours = minutes = seconds = 0;
  formatString = FormatUnits();
  const std::weak_ptr<int> alive = lifetime_;
  if (showTime) showTime(formatString);
  if (alive.expired()) co_return;
  // Set before the event, so that a handler asking about the state sees a finished countdown.
  timerFinished = true;
  OnTimerFinished.Raise();
  if (alive.expired()) co_return;
  saveLoadTimer.DeleteTimer();
}

void TimeLimited::StopAndSaveTimer() {
  if (timerFinished || !timerStarted) return;
  timerPaused = true;
  ticking.Pause();
  saveLoadTimer.SaveTimer(duration);
}

void TimeLimited::ResumeTimer() {
  if (timerFinished || !timerPaused) return;
  // With 100 s saved and 30 s gone by, this gives 70. If nothing is left, the routine's loop ends
  // on its next pass and takes the normal finish path.
  saveLoadTimer.LoadTimer(timerFinished, duration);
  timerPaused = false;
  ComputeUnits();
  if (ticking.IsPaused()) {
    ticking.Continue();
  } else {
    // The routine ended with its host meanwhile (hidden, say): a new one goes on where it stood.
    StartTicking();
  }
}

void TimeLimited::StopAndFinishTimer(bool raise) {
  if (timerFinished || !timerStarted) return;
  timerPaused = true;
  ticking.Stop();
  // Must precede the call below, which does nothing for an unfinished countdown. With `raise`
  // false the record goes without an event.
  timerFinished = true;
  CheckIfTimerFinished(raise);
}

bool TimeLimited::CheckIfTimerFinished(bool raise) {
  if (!timerFinished) return false;
  if (raise) {
    const std::weak_ptr<int> alive = lifetime_;
    OnTimerFinished.Raise();
    if (alive.expired()) return true;
  }
  saveLoadTimer.DeleteTimer();
  // `timerFinished` stays set, so a further call with `raise` raises the event again.
  timerStarted = false;
  return true;
}

void TimeLimited::ReduceTimeFromTimer(int secondsToTake) {
  timerPaused = false;
  // The total may fall to zero or below; the finish is then raised by the routine, not from here.
  duration -= secondsToTake;
  ComputeUnits();
}

void TimeLimited::RestartTimer(ShowTime showTime) {
  duration = originalDuration;
  timerPaused = false;
  timerFinished = false;
  ComputeUnits();
  // Back to the widest format first, since ChooseFormat can only narrow it.
  highestTimeType = DD_HH_MM;
  ChooseFormat();
  StartTimer(std::move(showTime));
}

void TimeLimited::SubscribeAndCheckIfTimerFinished(engine::Subscription& subscription, TimerEvents handler) {
  // Subscribed before the check, so that a countdown that ran out earlier reaches this handler
  // too.
  subscription = OnTimerFinished.Subscribe(std::move(handler));
  CheckIfTimerFinished(true);
}

void TimeLimited::UnsubscribeAndStopTimer(engine::Subscription& subscription) {
  StopAndSaveTimer();
  subscription.Reset();
}

std::string TimeLimited::GetCurrentTimeInFormat() {
  engine::Debug::Log("DURATION " + std::to_string(duration));
  return FormatUnits();
}

std::string TimeLimited::GetTimeFormatDisplay(int secondsLeft, bool /*useDynamicFormat*/) {
  const Units units = UnitsOf(secondsLeft);
  std::string text;
  // Each part adds its own trailing space and the last one is removed at the end: 90000 s gives
  // "1d 1h".
  if (secondsLeft > kSecondsPerDay - 1) text += std::to_string(units.days) + "d ";
  if (units.hours > 0) text += std::to_string(units.hours) + "h ";
  if (units.minutes > 0) text += std::to_string(units.minutes) + "m ";
  if (units.seconds > 0) text += std::to_string(units.seconds) + "s ";
  if (!text.empty()) text.pop_back();
  return text;
}

int TimeLimited::GetFormatForGivenTimeGeneric(int secondsLeft) {
  const Units units = UnitsOf(secondsLeft);
  if (secondsLeft >= kSecondsPerDay || secondsLeft <= -kSecondsPerDay) return DD_HH_MM;
  if (units.hours != 0) return HH_MM_SS;
  if (units.minutes != 0) return MM_SS;
  return SS;
}
