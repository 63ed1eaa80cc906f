#pragma once
// A countdown with an id that survives restarts of the game. It ticks once per real second on a host
// component, hands its text to an optional callback, and when stopped through StopAndSaveTimer it stores its
// seconds left with the moment of stopping (SaveLoadTimeLimited). Created again with the same id, it credits
// the time that passed in between: one still running ticks at once (without a text until an owner starts it
// with one), one that ran out is finished, and the owner's SubscribeAndCheckIfTimerFinished raises
// OnTimerFinished and removes the record.
//
//   TimeLimited slot("BoxSlot0", 3 * 3600, this);
//   slot.SubscribeAndCheckIfTimerFinished(finishedSlot_, [this] { Unlocked(); });
//   slot.StartTimer([this](const std::string& text) { label->setText(text); });
//
// Text formats by the highest unit shown ("{3}s" ... "{0}d {1}h {2}m"); the format only moves down while the
// countdown runs. The tick routine runs on the host and ends with it; the countdown stops it when destroyed.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "foundation/timers/SaveLoadTimeLimited.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"

class TimeLimited {
 public:
  using ShowTime = std::function<void(const std::string&)>;
  using TimerEvents = std::function<void()>;

  enum TimeType { SS = 0, MM_SS = 1, HH_MM_SS = 2, DD_HH_MM = 3 };

  TimeLimited(std::string id, int durationSeconds, engine::Behaviour* host);
  TimeLimited(std::string id, int days, int hours, int minutes, int seconds, engine::Behaviour* host);
  ~TimeLimited();
  TimeLimited(const TimeLimited&) = delete;
  TimeLimited& operator=(const TimeLimited&) = delete;

  int duration = 0;  // seconds left
  std::string ID;
  std::string formatString;  // the text of the last tick
  engine::Ref<engine::Behaviour> component;
  engine::Coroutine ticking;
  int originalDuration = 0;
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  engine::WaitForSecondsRealtime waitOneSecond{1.0};
  static const std::array<const char*, 4> formats;
  engine::Event<> OnTimerFinished;
  int highestTimeType = DD_HH_MM;
  bool timerPaused = false;
  bool timerFinished = false;
  bool timerStarted = false;
  SaveLoadTimeLimited saveLoadTimer;

  void StartTimer(ShowTime showTime = {});
  void StopAndSaveTimer();
  void ResumeTimer();
  void StopAndFinishTimer(bool raise);
  bool CheckIfTimerFinished(bool raise);
  void ReduceTimeFromTimer(int secondsToTake);
  void RestartTimer(ShowTime showTime);
  // The subscription is the handler's identity: keep it, and hand it back to UnsubscribeAndStopTimer.
  void SubscribeAndCheckIfTimerFinished(engine::Subscription& subscription, TimerEvents handler);
  void UnsubscribeAndStopTimer(engine::Subscription& subscription);

  int GetCurrentTime() const { return duration; }
  bool CheckIfTimerStarted() const { return timerStarted; }
  const std::string& GetID() const { return ID; }
  std::string GetCurrentTimeInFormat();

  // "1d 1h 1m 1s" with every zero part left out; the empty text when nothing is left. The flag is not read.
  static std::string GetTimeFormatDisplay(int secondsLeft, bool useDynamicFormat = false);
  static int GetFormatForGivenTimeGeneric(int secondsLeft);

 private:
  void InitializeValues();
  void ComputeUnits();
  void ChooseFormat();
  std::string FormatUnits() const;
  engine::Routine Ticking(ShowTime showTime);
  void StartTicking();

  ShowTime showTime_;  // the callback of the last start, for a routine that must start again on resume
  // Expires with the countdown: a finish handler may destroy its countdown, which then touches nothing more.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
