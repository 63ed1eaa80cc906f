/*
 * Counts the player's side through the shared base class and picks the commentator's line for a
 * hit or a miss. The base handler runs first, so pointsInRow already includes the current ball
 * when CommentHit reads it. A perfect shot arrives as an event of its own, which sets
 * perfectScored for the next hit to use up. Milestone lines are tried before the random one, and a
 * milestone that returns early leaves the random line's skip flag untouched.
 */
#include "match/stats/VSStatisticsPlayer.h"

#include "match/audio/SoundManagerGameplay.h"
#include "match/audio/SoundsGameplay.h"
#include "match/ball/BallData.h"
#include "match/launch/BallLauncher.h"
#include "match/shooter/PlayerController.h"
#include "platform/engine/Random.h"

namespace {

// The perfect runs and hit streaks that have a line (or a pool) of their own.
constexpr int kPerfectTwo = 2;
constexpr int kPerfectFour = 4;
constexpr int kPerfectSix = 6;
constexpr int kStreakThree = 3;
constexpr int kStreakSix = 6;
constexpr int kStreakNine = 9;
constexpr int kStreakTwelve = 12;
// Misses in a row before the miss being handled.
constexpr int kMissedTwo = 2;
constexpr int kMissedFive = 5;
constexpr int kMissedEight = 8;

void Say(SoundsGameplay line) {
  if (SoundManagerGameplay* sounds = SoundManagerGameplay::Instance()) sounds->PlayCommentarySound(line);
}

SoundManagerGameplay* Sounds() { return SoundManagerGameplay::Instance(); }

// A draw 0..99 at most `probability`.
bool RandomLineDue(int probability) { return engine::Random::Range(0, 100) <= probability; }

}  // namespace

void VSStatisticsPlayer::OnEnable() { SubscribeSide<BallLauncher, BallData, PlayerController>(); }

void VSStatisticsPlayer::OnPointScoredEvent(int amount, int positionIndex, int ballIndex) {
  VSStatistics::OnPointScoredEvent(amount, positionIndex, ballIndex);
  CommentHit();
}

void VSStatisticsPlayer::CommentHit() {
  missesInRow = 0;
  if (perfectScored) {
    // Used up by this hit, so a following hit without a perfect event of its own ends the perfect
    // run.
    perfectScored = false;
    perfectInRow += 1;
    // There is no return here, unlike for runs of 4 and 6: the second perfect shot may also be the
    // third hit in a row, and then both lines are asked for.
    if (perfectInRow == kPerfectTwo) Say(SoundsGameplay::ItDidntTouchAnyPartOfTheRim);
    if (perfectInRow == kPerfectSix) {
      Say(SoundsGameplay::IsThisRimBiggerThanUsual);
      return;
    }
    if (perfectInRow == kPerfectFour) {
      Say(SoundsGameplay::LookAtTheArcOnThisShot);
      return;
    }
  } else {
    perfectInRow = 0;
  }
  // These are exact matches, so hits 4, 5 or 13 of a streak go on to the random line.
  switch (pointsInRow) {
    case kStreakThree:
      if (SoundManagerGameplay* sounds = Sounds()) sounds->PlayCommentaryThreeInARow();
      return;
    case kStreakSix:
      if (SoundManagerGameplay* sounds = Sounds()) sounds->PlayCommentarySixInARow();
      return;
    case kStreakNine:
      Say(SoundsGameplay::HeCantMissThisIsInsane);
      return;
    case kStreakTwelve:
      Say(SoundsGameplay::ImprobableIsHappening);
      return;
    default:
      break;
  }
  // After a random line, the next hit that gets this far is passed over without a draw; the one
  // after it draws again.
  if (skipRandomSoundForHit) {
    skipRandomSoundForHit = false;
    return;
  }
  // With a probability of 35 the draws 0 to 35 pass, which is 36 out of 100.
  if (RandomLineDue(probabilityToPlayRandomSoundForHit)) {
    if (SoundManagerGameplay* sounds = Sounds()) sounds->PlayCommentaryRandomHit();
    skipRandomSoundForHit = true;
  }
}

void VSStatisticsPlayer::OnPointMissedEvent(int positionIndex, int ballIndex) {
  VSStatistics::OnPointMissedEvent(positionIndex, ballIndex);
  CommentMiss();
}

void VSStatisticsPlayer::CommentMiss() {
  // The switch looks at the count before this miss, so kMissedTwo speaks on the third miss in a
  // row, kMissedFive on the sixth and kMissedEight on the ninth.
  const int before = missesInRow;
  missesInRow += 1;
  perfectInRow = 0;
  switch (before) {
    case kMissedEight:
      Say(SoundsGameplay::NeedsToWorkHarderOnSkills);
      return;
    case kMissedFive:
      Say(SoundsGameplay::NeedsToSettleDown);
      return;
    case kMissedTwo:
      Say(SoundsGameplay::DidHeRunOutOfGas);
      return;
    default:
      break;
  }
  // Kept apart from the flag for hits, so a random hit line does not hold back a miss line.
  if (skipRandomSoundForMiss) {
    skipRandomSoundForMiss = false;
    return;
  }
  if (RandomLineDue(probabilityToPlayRandomSoundForMiss)) {
    if (SoundManagerGameplay* sounds = Sounds()) sounds->PlayCommentaryRandomMiss();
    skipRandomSoundForMiss = true;
  }
}

void VSStatisticsPlayer::OnMoneyballScoredEvent(int positionIndex, int ballIndex) {
  VSStatistics::OnMoneyballScoredEvent(positionIndex, ballIndex);
}

void VSStatisticsPlayer::OnPerfectScoredEvent() {
  VSStatistics::OnPerfectScoredEvent();
  // CommentHit reads this flag, so the perfect event has to arrive before the hit event of the
  // same ball.
  perfectScored = true;
}

void VSStatisticsPlayer::OnBrickBallEvent() { VSStatistics::OnBrickBallEvent(); }

void VSStatisticsPlayer::OnAirBallEvent() { VSStatistics::OnAirBallEvent(); }

void VSStatisticsPlayer::OnTimerDoneEvent(float secondsLeft) {
  // Sets timerDone before the early return, so that the landing of a flying ball passes
  // CheckForFinish.
  VSStatistics::OnTimerDoneEvent(secondsLeft);
  // The ball in flight finishes this side when it lands.
  if (BallLauncher::ballLaunched) return;
  FinishAtClock();
}

void VSStatisticsPlayer::FillDataOnStatistics() { VSStatistics::FillDataOnStatistics(); }

void VSStatisticsPlayer::OnPlayerFinishedEvent(float timeLeft) { VSStatistics::OnPlayerFinishedEvent(timeLeft); }

void VSStatisticsPlayer::ShowSummary() { Summarise(); }

// The commentary streaks and skip flags are not reset.
void VSStatisticsPlayer::Tut_ResetVariables() { ResetSide(); }
