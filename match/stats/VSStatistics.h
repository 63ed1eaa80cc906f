#pragma once
// One side's match statistics (the player's or the opponent's): it counts that side's shots and ball events
// and, with the other side's component, decides when the match is over.
//
// A side finishes at the clock's finish when its ball is not in flight, otherwise when that ball lands (its
// hit or miss), or early through its shooter's finish event (surrender and the development results; the
// second side to finish that way stops the clock, and the director then finishes it). Two seconds of game
// time after the later side finished, the summary runs once: both totals go to the result screen (unless the
// screen already set them, `dontSetupScore`), the match goes to the tutorial, to the tournament end or to the
// regular end of the director, and the match-end event is logged once per court scene.
//
// Scene set-up: one VSStatisticsPlayer and one VSStatisticsCPU per court scene, each pointing at the other
// through `opponentPlayer`.

#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/graphics/TextGraphic.h"

class VSStatistics : public engine::Behaviour {
 public:
  // The other side's component.
  engine::Ref<VSStatistics> opponentPlayer;
  // This match is the tutorial's.
  bool tutorial = false;
  // This side's total on the result screen, and its name.
  engine::Ref<engine::ui::TextGraphic> totalPointsText;
  engine::Ref<engine::ui::TextGraphic> playerName;

  int totalPoints = 0;
  int totalShotsHit = 0;
  int pointsInRow = 0;
  int pointsInRowMax = 0;
  int ballsThrown = 0;
  int scoreMoneyballs = 0;
  int scorePerfectBalls = 0;
  int brickBallsNumber = 0;
  int airBallsNumber = 0;
  // Seconds left when the side finished.
  float remainingTime = 0.f;
  // The side finished early, through its shooter's finish event.
  bool timeSet = false;

  // Shared by both sides; cleared whenever a statistics component is created.
  static bool timerDone;       // the match clock has finished
  static bool summaryCalled;   // the summary has run or is scheduled
  static bool dontSetupScore;  // the result totals were set directly by the screen

  bool playerFinished() const { return playerFinished_; }
  void SetPlayerFinished(bool finished) { playerFinished_ = finished; }

  virtual void SetPlayerName(const std::string& name);
  virtual void OnPointScoredEvent(int amount, int positionIndex, int ballIndex);
  virtual void OnPointMissedEvent(int positionIndex, int ballIndex);
  virtual void OnMoneyballScoredEvent(int positionIndex, int ballIndex);
  virtual void OnPerfectScoredEvent();
  virtual void OnBrickBallEvent();
  virtual void OnAirBallEvent();
  virtual void OnTimerDoneEvent(float secondsLeft);
  virtual void FillDataOnStatistics();
  virtual void OnPlayerFinishedEvent(float timeLeft);
  virtual void OverrideScore(int score);

  // After the clock's finish, a landed ball finishes the side; the summary follows 2 s later.
  void CheckForFinish();
  // Waits `delay` seconds of game time, then runs the summary unless it already ran or is scheduled.
  engine::Routine ShowVSStatistics(float delay);
  // The summary scheduled at the clock's finish (invoked by name, 2 s after it was scheduled).
  virtual void ShowSummary() = 0;

  int GetScore() const { return totalPoints; }
  void Tut_ResetScore() { totalPoints = 0; }
  // The tutorial's replay of its match: the shared flags.
  static void Tut_ResetVariables();

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

 protected:
  static constexpr const char* kShowSummary = "ShowSummary";

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // The side's own sources, subscribed in the house order: perfect, hit, miss, money ball, the clock's
  // finish, the shooter's finish, air ball, brick ball.
  template <class Launcher, class Ball, class Shooter>
  void SubscribeSide();
  // The scene clock's finish event; none when the scene has no clock.
  static engine::Event<float>* ClockForSubscription();

  // The clock has finished and this side's ball is not in flight: the side is finished, and when the other
  // side is too, the summary is scheduled on this component.
  void FinishAtClock();
  // The summary: both totals, the end the match goes to, then the match-end event (once per scene).
  void Summarise();
  // The tutorial's replay: this side's total and finish.
  void ResetSide();

 private:
  bool OpponentFinished() const;

  bool playerFinished_ = false;
  std::vector<engine::Subscription> subscriptions_;
};

template <class Launcher, class Ball, class Shooter>
void VSStatistics::SubscribeSide() {
  subscriptions_.clear();
  subscriptions_.push_back(Launcher::OnPerfectScored.Subscribe([this] { OnPerfectScoredEvent(); }));
  subscriptions_.push_back(Ball::OnHit.Subscribe(
      [this](int amount, int positionIndex, int ballIndex) { OnPointScoredEvent(amount, positionIndex, ballIndex); }));
  subscriptions_.push_back(
      Ball::OnMiss.Subscribe([this](int positionIndex, int ballIndex) { OnPointMissedEvent(positionIndex, ballIndex); }));
  subscriptions_.push_back(Ball::OnMoneyballScored.Subscribe(
      [this](int positionIndex, int ballIndex) { OnMoneyballScoredEvent(positionIndex, ballIndex); }));
  if (auto* clock = ClockForSubscription())
    subscriptions_.push_back(clock->Subscribe([this](float secondsLeft) { OnTimerDoneEvent(secondsLeft); }));
  subscriptions_.push_back(Shooter::PlayerFinished.Subscribe([this](float timeLeft) { OnPlayerFinishedEvent(timeLeft); }));
  subscriptions_.push_back(Launcher::OnAirBall.Subscribe([this] { OnAirBallEvent(); }));
  subscriptions_.push_back(Launcher::OnBrickBall.Subscribe([this] { OnBrickBallEvent(); }));
}
