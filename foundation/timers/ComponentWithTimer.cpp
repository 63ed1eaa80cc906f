/*
 * Shows a falling time span in a text field and runs an action once a caller-supplied check
 * reports the end. StartCounting stores the span in activeTimeSpan, and the Counting routine
 * displays and lowers it. Going to the background freezes that routine, and TimeFetched corrects
 * the same span before letting it continue.
 */
#include "foundation/timers/ComponentWithTimer.h"

#include <exception>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"

using QuorvaneGames::Packages::QuorvaneGamesTimeManager;

namespace {
constexpr std::chrono::seconds kSlowStep{60};
constexpr std::chrono::seconds kStep{1};
}  // namespace

// Each unit is truncated and taken off before the next: 93784 seconds gives 1 day, 2 hours, 3
// minutes and 4 seconds, shown as "1d 2h 3m ".
std::string ComponentWithTimer::GenerateText(TimeSpan span) {
  using namespace std::chrono;
  if (span < TimeSpan::zero()) return "0m 0s";
  const auto wholeDays = duration_cast<days>(span);
  const auto wholeHours = duration_cast<hours>(span - wholeDays);
  const auto wholeMinutes = duration_cast<minutes>(span - wholeDays - wholeHours);
  const auto wholeSeconds = duration_cast<seconds>(span - wholeDays - wholeHours - wholeMinutes);
  const auto d = std::to_string(wholeDays.count()), h = std::to_string(wholeHours.count());
  const auto m = std::to_string(wholeMinutes.count()), s = std::to_string(wholeSeconds.count());
  if (wholeDays.count() != 0) return d + "d " + h + "h " + m + "m ";
  if (wholeHours.count() != 0) return h + "h " + m + "m " + s + "s";
  return m + "m " + s + "s";
}

void ComponentWithTimer::StartCounting(TimeSpan span, std::function<bool()> endCheck,
                                       std::function<void()> onFinished, std::string baseText) {
  activeTimeSpan = span;
  checkStatusOnFocus = false;
  // Stopped before the activity test, so a call on an inactive object still ends the old
  // countdown.
  countingRoutine.Stop();
  if (!gameObject()->activeInHierarchy()) return;
  try {
    countingRoutine = StartCoroutine(Counting(std::move(endCheck), std::move(onFinished), std::move(baseText)));
  } catch (const std::exception&) {
    engine::Debug::LogError(std::string("[") + TimerClassName() + "] Error occured in StartCounting");
  }
}

engine::Routine ComponentWithTimer::Counting(std::function<bool()> endCheck, std::function<void()> onFinished,
                                             std::string baseText) {
  text_.clear();
  // The step is chosen once: a countdown that starts with more than a day left steps once a minute to the end.
  TimeSpan step = kStep;
  // Exactly 24 hours still steps by seconds. For two full days one second comes off first, so the
  // display starts at "1d 23h 59m ".
  if (activeTimeSpan > std::chrono::minutes(oneDayInMinutes)) {
    step = kSlowStep;
    activeTimeSpan -= kStep;
  }
  const engine::WaitForSeconds wait{std::chrono::duration<double>(step).count()};
  // This first text has no base text. It stays visible only if the end check is already true;
  // otherwise the loop replaces it at once.
  text_ = GenerateText(activeTimeSpan);
  if (timeCounter) timeCounter->setText(text_);
  text_.clear();
  for (;;) {
    // The check alone decides the end, not the span: a span below zero keeps showing "0m 0s" until
    // the check agrees.
    if (endCheck && endCheck()) {
      co_await engine::NextFrame{};
      if (onFinished) onFinished();
      co_return;
    }
    text_ = baseText;
    text_ += GenerateText(activeTimeSpan);
    if (timeCounter) timeCounter->setText(text_);
    co_await wait;
    activeTimeSpan -= step;
  }
}

// Compares stored fields and reads no clock, so the answer changes only when now or endsOn is
// assigned. Equal times are not yet over.
bool ComponentWithTimer::CountingNotAllowed() { return now > endsOn; }

void ComponentWithTimer::CheckStatus(std::function<bool()> check, std::function<void()> callback) {
  checkStatusOnFocus = true;
  checkStatus = std::move(check);
  finished = std::move(callback);
}

void ComponentWithTimer::OnApplicationFocus(bool /*focused*/) {
  if (checkStatusOnFocus && checkStatus && checkStatus() && finished) finished();
}

void ComponentWithTimer::OnApplicationPause(bool paused) {
  if (!paused || !countingRoutine.IsRunning()) return;
  // Still waiting for a server time since an earlier pause: the time away counts from that one.
  if (!enteredPause) pausedTime = QuorvaneGamesTimeManager::CurrentTime();
  countingRoutine.Pause();
  if (auto* time = QuorvaneGamesTimeManager::Instance()) {
    timeFetched_ = time->eventTimeFetched.Subscribe([this] { TimeFetched(); });
  }
  enteredPause = true;
}

void ComponentWithTimer::TimeFetched() {
  if (!countingRoutine.IsRunning() || !enteredPause) return;
  resumedTime = QuorvaneGamesTimeManager::CurrentTime();
  // With ten minutes left, a pause at 12:00 and a server time of 12:05 leave five minutes.
  activeTimeSpan -= resumedTime - pausedTime;
  enteredPause = false;
  // Ends the subscription, so later server times do not call this again until another pause.
  timeFetched_.Reset();
  countingRoutine.Continue();
}

void ComponentWithTimer::OnDestroy() { timeFetched_.Reset(); }
