/*
 * Counts one side's shots and, once both sides are done, runs the end-of-match summary. Ball
 * events change the totals and then reach CheckForFinish, which acts after the clock has run out;
 * FinishAtClock serves a side with no ball in flight at that moment. Both mark this side finished
 * and, if the other side is finished too, lead to Summarise after a delay, one through a coroutine
 * and the other through Invoke. The static flags are shared by both sides, and summaryCalled keeps
 * the two routes from both running the summary.
 */
#include "match/stats/VSStatistics.h"

#include <optional>

#include "foundation/analytics/AnalyticsManager.h"
#include "match/MatchLinks.h"
#include "match/MatchTuning.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/director/VSGameplayManager.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"

bool VSStatistics::timerDone = false;
bool VSStatistics::summaryCalled = false;
bool VSStatistics::dontSetupScore = false;

namespace {

// Registered during static initialisation, because the flags are static and outlive the scene's
// components.
const bool registered = engine::ProcessState::RegisterReset("VSStatistics", [] { VSStatistics::ResetStatics(); });

}  // namespace

void VSStatistics::ResetStatics() {
  timerDone = false;
  summaryCalled = false;
  dontSetupScore = false;
}

// Unlike ResetStatics, this leaves dontSetupScore as it is.
void VSStatistics::Tut_ResetVariables() {
  summaryCalled = false;
  timerDone = false;
}

// Shot counters, streaks and remainingTime keep their values.
void VSStatistics::ResetSide() {
  totalPoints = 0;
  playerFinished_ = false;
  timeSet = false;
}

void VSStatistics::Awake() { ResetStatics(); }

void VSStatistics::Start() {
  if (!opponentPlayer)
    engine::Debug::LogError("VSStatistics on \"" + gameObject()->name() +
                            "\" has no opponent statistics: the end of the match cannot be detected");
}

void VSStatistics::OnDisable() { subscriptions_.clear(); }

engine::Event<float>* VSStatistics::ClockForSubscription() {
  TimerTickGameplay* clock = TimerTickGameplay::Instance();
  return clock ? &clock->OnTimerFinishedWithSeconds : nullptr;
}

void VSStatistics::SetPlayerName(const std::string& name) {
  if (playerName) playerName->setText(name);
}

void VSStatistics::OnPointScoredEvent(int amount, int /*positionIndex*/, int /*ballIndex*/) {
  totalShotsHit += 1;
  totalPoints += amount;
  pointsInRow += 1;
  if (pointsInRow > pointsInRowMax) pointsInRowMax = pointsInRow;
  ballsThrown += 1;
  // Checked after the totals are updated, so the points of the last ball are part of the result.
  CheckForFinish();
}

void VSStatistics::OnPointMissedEvent(int /*positionIndex*/, int /*ballIndex*/) {
  pointsInRow = 0;
  ballsThrown += 1;
  CheckForFinish();
}

void VSStatistics::OnMoneyballScoredEvent(int /*positionIndex*/, int /*ballIndex*/) { scoreMoneyballs += 1; }

void VSStatistics::OnPerfectScoredEvent() { scorePerfectBalls += 1; }

void VSStatistics::OnBrickBallEvent() { brickBallsNumber += 1; }

void VSStatistics::OnAirBallEvent() { airBallsNumber += 1; }

void VSStatistics::OnTimerDoneEvent(float secondsLeft) {
  // A finish with no time left keeps the stored value.
  if (secondsLeft > 0.f) remainingTime = secondsLeft;
  timerDone = true;
}

void VSStatistics::FillDataOnStatistics() {
  if (dontSetupScore) return;
  if (totalPointsText) totalPointsText->setText(std::to_string(totalPoints));
}

void VSStatistics::OnPlayerFinishedEvent(float timeLeft) {
  remainingTime = timeLeft;
  playerFinished_ = true;
  timeSet = true;
  if (OpponentFinished())
    if (TimerTickGameplay* clock = TimerTickGameplay::Instance()) clock->StopTicking();
}

void VSStatistics::OverrideScore(int score) { totalPoints = score; }

bool VSStatistics::OpponentFinished() const { return opponentPlayer && opponentPlayer->playerFinished(); }

void VSStatistics::CheckForFinish() {
  // Until the clock has finished, a landed ball is counted but finishes nobody.
  if (!timerDone) return;
  playerFinished_ = true;
  // summaryCalled is not set yet, so several waits may run side by side; the check after the wait
  // lets one of them through.
  if (OpponentFinished()) StartCoroutine(ShowVSStatistics(MatchTuning::Get().result.summaryDelay));
}

void VSStatistics::FinishAtClock() {
  playerFinished_ = true;
  if (!OpponentFinished() || summaryCalled) return;
  // Claimed before the delay, so a ShowVSStatistics that wakes up meanwhile gives up and the
  // scheduled ShowSummary is the one that runs.
  summaryCalled = true;
  Invoke(kShowSummary, MatchTuning::Get().result.summaryDelay, [this] { ShowSummary(); });
}

engine::Routine VSStatistics::ShowVSStatistics(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Another path ran the summary, or scheduled it, while this one waited. That path also sends the match-end
  // event, once the result is settled: sending it from here could report the result before it is known.
  if (summaryCalled) co_return;
  summaryCalled = true;
  Summarise();
}

void VSStatistics::Summarise() {
  // Read once, so the chosen end screen and the name of the event agree.
  const bool tournament = MatchLinks::courts.IsTournamentMatch();
  FillDataOnStatistics();
  if (opponentPlayer) opponentPlayer->FillDataOnStatistics();
  if (tutorial) {
    MatchLinks::tutorial.tutorialPhaseBranch();
  } else if (VSGameplayManager* director = VSGameplayManager::Instance()) {
    if (tournament)
      director->ShowStatisticsTournamentMatch();
    else
      director->ShowStatistics();
    // A match the app's pause interrupted ends at its pop-up, without a result or a match-end event.
    if (director->matchInterrupted()) return;
  }
  using Zorvatti::Analytics::AnalyticsManager;
  if (AnalyticsManager::sentMatchEndEvent) return;
  AnalyticsManager::sentMatchEndEvent = true;
  AnalyticsParameters parameters = VSGameplayManager::MatchAnalyticsParameters(true);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->LogEvent(tournament ? "qv_t_match_end" : "qv_match_end", parameters, true, true);
}
