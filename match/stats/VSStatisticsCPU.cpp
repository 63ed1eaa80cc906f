/*
 * Binds the shared statistics to the opponent's launcher, ball and shooter. The handlers pass
 * their event to the base class, which does the counting and the finishing. Added here are a log
 * line after hits and misses, the test for a ball in flight at the clock's finish, and a score
 * override that does nothing.
 */
#include "match/stats/VSStatisticsCPU.h"

#include <string>

#include "match/ball/BallDataCPU.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "platform/engine/runtime/Debug.h"

// The subscribed lambdas call the virtual handlers, so the overrides below receive the events.
void VSStatisticsCPU::OnEnable() { SubscribeSide<BallLauncherCPU, BallDataCPU, PlayerControllerCPU>(); }

void VSStatisticsCPU::Trace() const {
  engine::Debug::Log("VSStatisticsCPU - balls thrown: {}, points: {}", ballsThrown, totalPoints);
}

void VSStatisticsCPU::OnPointScoredEvent(int amount, int positionIndex, int ballIndex) {
  VSStatistics::OnPointScoredEvent(amount, positionIndex, ballIndex);
  // Logged after the base call, so the line includes this ball: a first hit with amount 3 shows 1
  // ball and 3 points.
  Trace();
}

void VSStatisticsCPU::OnPointMissedEvent(int positionIndex, int ballIndex) {
  VSStatistics::OnPointMissedEvent(positionIndex, ballIndex);
  Trace();
}

void VSStatisticsCPU::OnMoneyballScoredEvent(int positionIndex, int ballIndex) {
  VSStatistics::OnMoneyballScoredEvent(positionIndex, ballIndex);
}

void VSStatisticsCPU::OnPerfectScoredEvent() { VSStatistics::OnPerfectScoredEvent(); }

void VSStatisticsCPU::OnBrickBallEvent() { VSStatistics::OnBrickBallEvent(); }

void VSStatisticsCPU::OnAirBallEvent() { VSStatistics::OnAirBallEvent(); }

void VSStatisticsCPU::OnTimerDoneEvent(float secondsLeft) {
  // Must come before the return below: it sets timerDone, without which the landing ball would not
  // pass CheckForFinish.
  VSStatistics::OnTimerDoneEvent(secondsLeft);
  // The ball in flight finishes this side when it lands (at the latest by its end of flight).
  if (BallLauncherCPU::ballLaunched) return;
  FinishAtClock();
}

void VSStatisticsCPU::FillDataOnStatistics() { VSStatistics::FillDataOnStatistics(); }

void VSStatisticsCPU::OnPlayerFinishedEvent(float timeLeft) { VSStatistics::OnPlayerFinishedEvent(timeLeft); }

void VSStatisticsCPU::OverrideScore(int /*score*/) {}

void VSStatisticsCPU::ShowSummary() { Summarise(); }

void VSStatisticsCPU::Tut_ResetVariables() { ResetSide(); }
