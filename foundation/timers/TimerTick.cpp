/*
 * Runs a countdown in one coroutine, Tick, which takes either the per-frame or the per-second
 * branch and ends both in TimerDone. Initialize sets the total and the mode, and StartTicking
 * launches the routine from the total or from the time left. The hundredths branch counts in its
 * own float field, the other in the whole-second field.
 */
#include "foundation/timers/TimerTick.h"

#include "platform/engine/text/Culture.h"
#include "platform/engine/time/Time.h"

namespace {
// What the hundredths clock shows once it has run out.
constexpr const char* kZeroText = "00.00";
constexpr float kWarningSeconds = 3.f;
}  // namespace

void TimerTick::Initialize(int seconds, engine::ui::TextGraphic* text, bool hundredths) {
  activeTimerText = text;
  activeRemainingTimeInSeconds = seconds;
  activeTotalTimeToWaitInSeconds = seconds;
  miliseconds = hundredths;
}

void TimerTick::ResetTimer() { activeRemainingTimeInSeconds = activeTotalTimeToWaitInSeconds; }

void TimerTick::StartTicking(bool continueTicking) {
  if (!continueTicking) activeRemainingTimeInSeconds = activeTotalTimeToWaitInSeconds;
  activeRoutine = StartCoroutine(Tick());
}

void TimerTick::StopTicking() {
  if (activeRemainingTimeInSeconds > 0 && activeRoutine.state()) StopCoroutine(activeRoutine);
}

void TimerTick::TimerDone() {
  // Called from the routine itself too: the stop then takes effect when it next waits, after this call.
  if (activeRemainingTimeInSeconds > 0 && activeRoutine.state()) StopCoroutine(activeRoutine);
  // With the time at 0, another call no longer tries to stop a routine.
  activeRemainingTimeInSeconds = 0;
  // The last frame usually overshoots, say from 0.010 to -0.006; the value and the text are set
  // back to zero. A clock ended early keeps its positive rest, which the second event passes on.
  if (miliseconds && activeSecondsWithMiliseconds < 0.f) {
    activeSecondsWithMiliseconds = 0.f;
    Show(kZeroText);
  }
  OnTimerFinished.Raise();
  OnTimerFinishedWithSeconds.Raise(activeSecondsWithMiliseconds);
}

void TimerTick::ReduceTimeFromTimer(float seconds) {
  if (miliseconds)
    activeSecondsWithMiliseconds -= seconds;
  else
    activeRemainingTimeInSeconds -= static_cast<int>(seconds);
}

float TimerTick::GetCurrentTime() const {
  return miliseconds ? activeSecondsWithMiliseconds : static_cast<float>(activeRemainingTimeInSeconds);
}

engine::Routine TimerTick::Tick() {
  if (activeRemainingTimeInSeconds <= 0) {
    // With no time left the finish still comes a frame later, never inside the StartTicking call.
    co_await engine::NextFrame{};
    TimerDone();
    co_return;
  }

  if (miliseconds) {
    activeSecondsWithMiliseconds = static_cast<float>(activeRemainingTimeInSeconds);
    while (activeSecondsWithMiliseconds > 0.f) {
      if (activeSecondsWithMiliseconds <= kWarningSeconds && !eventSent) {
        eventSent = true;
        OnThreeSecondsTillFinishOccured.Raise();
      }
      activeSecondsWithMiliseconds -= engine::Time::deltaTime();
      Show(engine::Culture::FormatNumber(static_cast<double>(activeSecondsWithMiliseconds), format));
      co_await engine::NextFrame{};
    }
    TimerDone();
    co_return;
  }

  // Splits the total once, and the loop then counts the parts down beside it: 3725 s gives 1, 2
  // and 5, and the first text shows 1 h 2 min 4 s.
  int hours = activeRemainingTimeInSeconds / 3600;
  int minutes = activeRemainingTimeInSeconds / 60 - hours * 60;
  int seconds = activeRemainingTimeInSeconds % 60;
  for (;;) {
    // Tested before the subtraction, so the zero text stands for a full second before the finish.
    if (activeRemainingTimeInSeconds <= 0) {
      TimerDone();
      co_return;
    }
    --seconds;
    --activeRemainingTimeInSeconds;
    if (seconds < 0) {
      seconds = 59;
      --minutes;
    }
    if (minutes < 0) {
      minutes = 59;
      --hours;
    }
    Show(engine::Culture::FormatTimeOfDay(hours, minutes, seconds, format));
    co_await engine::WaitForSecondsRealtime{1.0};
  }
}

void TimerTick::Show(std::string text) {
  // Without a label the clock runs on unseen.
  if (auto* label = activeTimerText.get()) label->setText(std::move(text));
}
