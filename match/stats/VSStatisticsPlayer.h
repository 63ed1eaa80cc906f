#pragma once
// The player's side of the match statistics. It also drives the commentator: lines for runs of perfect shots,
// for hit and miss streaks, and now and then a random line on a hit or a miss (never on two eligible shots in
// a row). Lines go through the match sound manager, which drops a line asked for while another plays.

#include "match/stats/VSStatistics.h"

class VSStatisticsPlayer : public VSStatistics {
 public:
  int missesInRow = 0;
  int perfectInRow = 0;
  // The shot in flight was decided perfect.
  bool perfectScored = false;
  bool skipRandomSoundForHit = false;
  bool skipRandomSoundForMiss = false;
  // A random line plays when a draw 0..99 is at most this.
  int probabilityToPlayRandomSoundForHit = 35;
  int probabilityToPlayRandomSoundForMiss = 15;

  void OnPointScoredEvent(int amount, int positionIndex, int ballIndex) override;
  void OnPointMissedEvent(int positionIndex, int ballIndex) override;
  void OnMoneyballScoredEvent(int positionIndex, int ballIndex) override;
  void OnPerfectScoredEvent() override;
  void OnBrickBallEvent() override;
  void OnAirBallEvent() override;
  void OnTimerDoneEvent(float secondsLeft) override;
  void FillDataOnStatistics() override;
  void OnPlayerFinishedEvent(float timeLeft) override;
  void ShowSummary() override;

  // The tutorial's replay: this side's total and finish.
  void Tut_ResetVariables();

 protected:
  void OnEnable() override;

 private:
  void CommentHit();
  void CommentMiss();
};
