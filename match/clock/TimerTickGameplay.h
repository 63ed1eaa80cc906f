#pragma once
// The match clock: a countdown in hundredths shown as seconds with two decimals ("60.00" before the start).
// It sets itself up from the scene's match length when it starts, unless the tutorial does that itself.
//
// The match starts it through the base's StartTicking(false) and listens to the base's events; the
// no-argument StartTicking and GetCurrentTime here are for callers that hold the match clock itself.

#include "foundation/timers/TimerTick.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/TextGraphic.h"

class TimerTickGameplay : public TimerTick {
 public:
  using TimerTick::StartTicking;

  // The clock's text.
  engine::Ref<engine::ui::TextGraphic> timerText;
  // The match length in seconds.
  int timeInSeconds = 60;
  // Counts in hundredths (the match always does).
  bool milisecondsPresent = true;
  // Kept with the scene values; nothing reads it.
  float pausedNormalizedTime = 0.f;
  // The tutorial sets the clock up itself.
  bool tutorial = false;

  // The scene's clock: found on first use, kept until it is destroyed. Null when the scene has none.
  static TimerTickGameplay* Instance();

  // Shows the match length ("45.00") and sets the times and the mode from the scene values.
  void SetupTimer();
  // Sets up as SetupTimer does and starts counting down from the full length.
  void StartTicking();
  // The time left in seconds with fractions.
  float GetCurrentTime() const;

  void Start() override;

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

 private:
  inline static engine::Ref<TimerTickGameplay> instance;
};
