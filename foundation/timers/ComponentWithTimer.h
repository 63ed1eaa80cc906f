#pragma once
// Base of the on-screen countdowns to a deadline (tournament rows, season-pass screens, offers). A derived
// component fills now, startOn and endsOn and calls StartCounting with the span to show, the check that says
// when the countdown is over, what to do then, and a base text ("Ends in: "). The span is shown after the
// base text and falls by a step of game time (1 s, or 60 s when more than a day is left at the start); the
// countdown ends only when the check says so, and the finished action runs one frame later.
//
// While the game is in the background the countdown stands still; when the next server time arrives, the
// time spent away is taken off the span and the countdown goes on (with one more step taken off at once).

#include <chrono>
#include <functional>
#include <string>

#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/graphics/TextGraphic.h"

class ComponentWithTimer : public engine::Behaviour {
 public:
  using TimePoint = engine::Clock::TimePoint;
  using TimeSpan = engine::Clock::TimePoint::duration;

  engine::Ref<engine::ui::TextGraphic> timeCounter;
  std::function<bool()> checkStatus;
  std::function<void()> finished;
  bool checkStatusOnFocus = false;
  engine::Coroutine countingRoutine;
  TimePoint pausedTime{};
  TimePoint resumedTime{};
  TimeSpan activeTimeSpan{};
  static constexpr int oneDayInMinutes = 1440;
  TimePoint now{};
  TimePoint startOn{};
  TimePoint endsOn{};
  bool enteredPause = false;

  // Replaces the running countdown. Nothing starts on an object that is not active in the scene.
  void StartCounting(TimeSpan span, std::function<bool()> endCheck, std::function<void()> onFinished,
                     std::string baseText);
  // True when now lies after endsOn; derived classes hand it to StartCounting as the end check.
  virtual bool CountingNotAllowed();
  // From now on every focus change runs the check and, when it answers true, the callback.
  void CheckStatus(std::function<bool()> check, std::function<void()> callback);

  // The span as the countdown shows it: "1d 2h 3m " (no seconds with days), "1h 5m 3s", "0m 45s"; "0m 0s"
  // once it is negative.
  static std::string GenerateText(TimeSpan span);

 protected:
  // The class name that error lines carry.
  virtual const char* TimerClassName() const { return "ComponentWithTimer"; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  engine::Routine Counting(std::function<bool()> endCheck, std::function<void()> onFinished, std::string baseText);
  void TimeFetched();

  std::string text_;  // the text builder, reused for every step
  engine::Subscription timeFetched_;
};
