#pragma once
// A countdown on a scene object that tells its listeners when time is up. The match clock derives from it.
//
// Two display modes:
// - hundredths (`miliseconds`): the time left falls by the scaled frame time every frame and is shown as a
//   number through `format` in the device's culture ("00.00" gives 07.25); a paused game (time scale 0)
//   freezes it. The three-second warning fires once, on the first frame that starts at 3 s or less.
// - whole seconds: once per real second the time left drops by one and is shown as a time of day through
//   `format` (engine::Culture::FormatTimeOfDay: "mm:ss", "HH:mm:ss" ...).
//
// The events are plain multicast fields: listeners subscribe to them directly and keep the subscription.
// TimerDone may also be called from outside to end the clock early; every call raises both finish events.
// A second StartTicking while a routine runs leaves the first one running as well.

#include <functional>
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/graphics/TextGraphic.h"

class TimerTick : public engine::Behaviour {
 public:
  using TimerFinished = std::function<void()>;
  using TimerFinishedWithSeconds = std::function<void(float)>;

  // Time is up, or the clock was finished early.
  engine::Event<> OnTimerFinished;
  // Hundredths mode only: 3 seconds or less remain. Raised once per component.
  engine::Event<> OnThreeSecondsTillFinishOccured;
  // Right after OnTimerFinished, with the hundredths value left.
  engine::Event<float> OnTimerFinishedWithSeconds;

  // A number pattern in hundredths mode ("00.00"), a time-of-day pattern in whole-second mode.
  std::string format;
  // Where the clock is shown; may be left empty.
  engine::Ref<engine::ui::TextGraphic> activeTimerText;
  // Whole seconds left. In hundredths mode it keeps the starting total until the clock is finished.
  int activeRemainingTimeInSeconds = 0;
  int activeTotalTimeToWaitInSeconds = 0;
  // The last tick routine started.
  engine::Coroutine activeRoutine;
  bool miliseconds = false;
  // Seconds left with fractions (hundredths mode).
  float activeSecondsWithMiliseconds = 0.f;
  // The three-second warning was raised; never cleared.
  bool eventSent = false;

  // false: start again from the total. Starts a new tick routine; one already running is not stopped.
  void StartTicking(bool continueTicking);
  // Stops the tick routine while time is left; raises nothing.
  void StopTicking();
  // Ends the clock: stops the routine, sets the time left to 0 and raises both finish events.
  void TimerDone();
  // Hundredths mode: takes the seconds off the hundredths value; otherwise the whole seconds off the time left.
  void ReduceTimeFromTimer(float seconds);
  // The hundredths value in hundredths mode, else the whole seconds left.
  float GetCurrentTime() const;

 protected:
  void Initialize(int seconds, engine::ui::TextGraphic* text, bool hundredths);
  void ResetTimer();

 private:
  engine::Routine Tick();
  void Show(std::string text);
};
