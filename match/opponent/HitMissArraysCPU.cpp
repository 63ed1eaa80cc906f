/*
 * Plans the opponent's whole round in advance, giving each shot its points so that they add up to
 * the wanted total. SetupCPUPlayerPoints counts the money-ball and regular slots among the thrown
 * shots, splits the total between the two kinds, shuffles each kind separately and deals the
 * results out in shot order. When it returns false, allShotsArray holds only zeros, because it is
 * cleared first and filled last.
 */
#include "match/opponent/HitMissArraysCPU.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Random.h"

namespace {

std::string Text(int value) { return std::to_string(value); }

// `scored` entries of `points` first, then zeros, in random order.
std::vector<int> ShuffledSlots(int count, int scored, int points) {
  std::vector<int> slots(static_cast<std::size_t>(std::max(count, 0)), 0);
  for (int i = 0; i < scored && i < count; ++i) slots[static_cast<std::size_t>(i)] = points;
  // Shuffles from the end down. The upper bound i + 1 is excluded, so j can equal i and an entry
  // may stay where it is.
  for (int i = count - 1; i > 0; --i) {
    const int j = engine::Random::Range(0, i + 1);
    std::swap(slots[static_cast<std::size_t>(i)], slots[static_cast<std::size_t>(j)]);
  }
  return slots;
}

}  // namespace

HitMissArraysCPU::HitMissArraysCPU(int totalPoints, int totalShots, int perfectBallChance, int brickBallChance,
                                   int airBallChance)
    : totalPointsToScore(totalPoints),
      shotsToThrow(totalShots),
      perfectBallPercent(perfectBallChance),
      brickBallPercent(brickBallChance),
      airBallPercent(airBallChance) {}

bool HitMissArraysCPU::SetupCPUPlayerPoints() {
  allShotsArray.fill(0);
  currentShotIndex = 0;

  // Slots of the shots that are thrown: the missing ones go from the last shot down.
  const int thrown = std::clamp(shotsToThrow, 0, kShots);
  int moneyballSlots = 0;
  int regularSlots = 0;
  for (int shot = 1; shot <= kShots; ++shot) {
    if (IsMoneyballShot(shot)) ++moneyballSlots; else ++regularSlots;
  }
  // The shots not thrown give up their slots, each from its own kind, so both counts cover exactly
  // the shots 1 to thrown.
  for (int shot = kShots; shot > thrown; --shot) {
    if (IsMoneyballShot(shot)) --moneyballSlots; else --regularSlots;
  }
  const int maxPoints = 2 * moneyballSlots + regularSlots;
  const int total = totalPointsToScore;
  engine::Debug::Log("CPU PLAN - SHOTS TO THROW: " + Text(shotsToThrow) + ", MONEYBALL SLOTS: " + Text(moneyballSlots) +
                     ", REGULAR SLOTS: " + Text(regularSlots) + ", TOTAL POINTS: " + Text(total) +
                     ", MAX POINTS: " + Text(maxPoints));
  if (total > maxPoints) {
    engine::Debug::LogError("ERROR - total points must be less or equal to max points, total points: " + Text(total) +
                            ", max points: " + Text(maxPoints));
    return false;
  }
  if (total < 0) {
    engine::Debug::LogError("ERROR - total points must not be negative, total points: " + Text(total));
    return false;
  }

  // Money balls that score: at least enough for the regular slots to make up the rest, at most what the total
  // and the slots allow; by default the money balls' share of the points, two times in three a random count.
  const int fewest = std::max(0, (total - regularSlots + 1) / 2);
  // With 5 money-ball slots, 20 regular slots and a total of 23, fewest is (23 - 20 + 1) / 2 = 2,
  // since one money ball and 20 regular hits reach only 22. Most is 5, the smaller of 5 and 23 / 2
  // = 11.
  const int most = std::min(moneyballSlots, total / 2);
  // total * moneyballSlots / maxPoints, rounded to the nearest whole number in integer arithmetic.
  // For a total of 24 with 5 and 20 slots it is (240 + 30) / 60 = 4. The test for maxPoints avoids
  // a division by zero when no shot is thrown.
  int moneyballsScored = maxPoints > 0 ? (2 * total * moneyballSlots + maxPoints) / (2 * maxPoints) : 0;
  // Not std::clamp, which requires the lower limit not to exceed the upper; here fewest can be
  // above most, and most then wins.
  moneyballsScored = std::min(std::max(moneyballsScored, fewest), most);
  engine::Debug::Log("CPU PLAN - MONEYBALLS BY SHARE: " + Text(moneyballsScored) + ", FEWEST: " + Text(fewest) +
                     ", MOST: " + Text(most));
  if (fewest <= most && engine::Random::Range(0, 3) != 0) {
    // The upper bound is excluded, hence most + 1. Any count in this span leaves a remainder that
    // the regular slots can hold.
    moneyballsScored = engine::Random::Range(fewest, most + 1);
    engine::Debug::Log("CPU PLAN - MONEYBALLS REDRAWN: " + Text(moneyballsScored));
  }
  const int regularScored = std::min(total - 2 * moneyballsScored, regularSlots);
  const int sum = 2 * moneyballsScored + regularScored;
  engine::Debug::Log("CPU PLAN - MONEYBALLS SCORED: " + Text(moneyballsScored) + ", REGULAR SCORED: " +
                     Text(regularScored) + ", SUM OF POINTS: " + Text(sum));
  // Happens when there are no regular slots and the total is odd: one money-ball slot and a total
  // of 1 give fewest 1 but most 0, so nothing scores.
  if (sum < total) {
    engine::Debug::LogError("ERROR - not enough regular ball and moneyball points to achieve total points, sum of points: " +
                            Text(sum) + ", total points: " + Text(total));
    return false;
  }

  const std::vector<int> moneyballs = ShuffledSlots(moneyballSlots, moneyballsScored, 2);
  const std::vector<int> regulars = ShuffledSlots(regularSlots, regularScored, 1);
  std::size_t nextMoneyball = 0;
  std::size_t nextRegular = 0;
  for (int rack = 0; rack < kShots / kRackSize; ++rack) {
    for (int ball = 0; ball < kRackSize; ++ball) {
      const int shot = rack * kRackSize + ball + 1;
      // Leaves only the current rack; each later rack stops at its first ball for the same reason,
      // and the shots not thrown keep their 0.
      if (shot > thrown) break;
      const bool moneyball = IsMoneyballShot(shot);
      // Each list has one entry for every thrown shot of its kind, counted with the same
      // IsMoneyballShot, so neither index runs past the end.
      const int points = moneyball ? moneyballs[nextMoneyball++] : regulars[nextRegular++];
      allShotsArray[static_cast<std::size_t>(shot - 1)] = points;
      engine::Debug::Log("CPU PLAN - RACK: " + Text(rack + 1) + ", BALL: " + Text(ball + 1) +
                         (moneyball ? ", MONEYBALL" : ", REGULAR") + ", POINTS: " + Text(points));
    }
  }
  return true;
}
