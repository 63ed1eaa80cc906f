/*
 * Drives the match clock's text and base countdown from the scene's length and mode. Outside the
 * tutorial, Start prepares the clock without running it; the no-argument StartTicking prepares it
 * again and then runs it.
 */
#include "match/clock/TimerTickGameplay.h"

#include "platform/engine/text/Culture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"

namespace {

const bool registered =
    engine::ProcessState::RegisterReset("TimerTickGameplay", [] { TimerTickGameplay::ResetStatics(); });

// At least two integer digits and exactly two decimals.
constexpr const char* kClockFormat = "00.00";

}  // namespace

void TimerTickGameplay::ResetStatics() { instance.reset(); }

TimerTickGameplay* TimerTickGameplay::Instance() { return engine::FindCachedObjectOfType(instance); }

void TimerTickGameplay::Start() {
  if (!tutorial) SetupTimer();
}

void TimerTickGameplay::SetupTimer() {
  // The format must be set before the text below uses it.
  format = kClockFormat;
  if (auto* text = timerText.get())
    text->setText(engine::Culture::FormatNumber(static_cast<double>(timeInSeconds), format));
  Initialize(timeInSeconds, timerText.get(), milisecondsPresent);
}

void TimerTickGameplay::StartTicking() {
  SetupTimer();
  // The setup above restores the full length first, so a repeated call restarts the countdown.
  TimerTick::StartTicking(false);
}

float TimerTickGameplay::GetCurrentTime() const { return activeSecondsWithMiliseconds; }
