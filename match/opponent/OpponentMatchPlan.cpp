/*
 * Turns a difficulty row into the numbers for one match: Draw picks a points total and a shot
 * count at random, and Apply passes them to the launcher and to the opponent's controller. Draw
 * must come first, since Apply only reads what it stored.
 */
#include "match/opponent/OpponentMatchPlan.h"

#include <algorithm>

#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/CPUDifficultyData.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "platform/engine/Random.h"
#include "platform/engine/text/Strings.h"

namespace {
constexpr int kDevelopmentSkillMax = 50;
}  // namespace

OpponentMatchPlan OpponentMatchPlan::Draw(const CPUDifficultyData* data, int difficulty) {
  OpponentMatchPlan plan;
  const CPUDifficulty* row = data ? data->GetDifficultyByValue(difficulty) : nullptr;
  plan.found = row != nullptr;
  if (row) plan.record = *row;
  // An empty range list gives a default PointsRange, so front() is not called on an empty
  // container.
  const PointsRange range = plan.record.pointsRangeByBall.empty() ? PointsRange{} : plan.record.pointsRangeByBall.front();
  // The + 1 makes the upper limit reachable: limits 10 and 12 give 10, 11 or 12.
  plan.points = engine::Random::Range(range.lowerScoreLimit, range.upperScoreLimit + 1);
  plan.shots = engine::Random::Range(plan.record.minBallsToThrow, plan.record.maxBallsToThrow + 1);
  return plan;
}

void OpponentMatchPlan::Apply(BallLauncherCPU* launcher, PlayerControllerCPU& opponent) const {
  if (launcher) {
    launcher->InitializeHitMissArray(points, shots, record.percentForHitToBePerfectBall,
                                     record.percentForMissToBeBrickBall, record.percentForMissToBeAirBall);
  }
  opponent.CalculateDelayBetweenShots(shots);
  opponent.LeftHand = true;
}

int OpponentMatchPlan::DevelopmentSkill(const std::string& text) {
  // Text that does not parse becomes 0, and "70" is clamped to 50.
  return std::clamp(engine::Strings::ParseInt(text).value_or(0), 0, kDevelopmentSkillMax);
}
