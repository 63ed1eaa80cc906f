#pragma once
// The opponent's side of the match statistics. It plays no commentary; it writes trace lines of the balls
// thrown and the points so far.

#include "match/stats/VSStatistics.h"

class VSStatisticsCPU : public VSStatistics {
 public:
  void OnPointScoredEvent(int amount, int positionIndex, int ballIndex) override;
  void OnPointMissedEvent(int positionIndex, int ballIndex) override;
  void OnMoneyballScoredEvent(int positionIndex, int ballIndex) override;
  void OnPerfectScoredEvent() override;
  void OnBrickBallEvent() override;
  void OnAirBallEvent() override;
  void OnTimerDoneEvent(float secondsLeft) override;
  void FillDataOnStatistics() override;
  void OnPlayerFinishedEvent(float timeLeft) override;
  // The opponent's total is never overridden.
  void OverrideScore(int score) override;
  void ShowSummary() override;

  // The tutorial's replay: this side's total and finish.
  void Tut_ResetVariables();

 protected:
  void OnEnable() override;

 private:
  void Trace() const;
};
