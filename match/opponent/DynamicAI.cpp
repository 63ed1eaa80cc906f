/*
 * Decides each opponent shot from the running score and keeps the counts those decisions rest on.
 * SetTargetValue clears the match state, the subscribed handlers add up scores and the player's
 * shots, and DecideHitOrMiss compares them with the target or follows a pattern row. The handlers
 * run only after SubscribeToEvents; without it the scores and the player's shot count stay at 0
 * and the opponent soon looks as if it faced a passive player.
 */
#include "match/opponent/DynamicAI.h"

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"
#include "match/MatchLinks.h"
#include "match/ball/BallData.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/Random.h"

int DynamicAI::ballCounter = 0;

namespace {

// The constant exists for its initializer, which registers the reset of the static counter at
// program start.
const bool registered = engine::ProcessState::RegisterReset("DynamicAI", [] { DynamicAI::ResetStatics(); });

// A roll of 1..100, both ends included.
int RollPercent() { return engine::Random::Range(1, 101); }

}  // namespace

void DynamicAI::ResetStatics() { ballCounter = 0; }

void DynamicAI::Load(const nlohmann::json& data) {
  const AssetFields fields(data, name());
  fields.Read("description", description);
  fields.Read("chanceForPerfectWhenHit", chanceForPerfectWhenHit);
  fields.Read("chanceForAirballWhenMiss", chanceForAirballWhenMiss);
  fields.Read("chanceForBrickballWhenMiss", chanceForBrickballWhenMiss);
  fields.Read("passiveBehaviourShotsThreshold", passiveBehaviourShotsThreshold);
}

// randomArray is not cleared: a row is drawn whenever cpuStartingToScore turns true, and the
// pattern is read only after that.
void DynamicAI::SetTargetValue(int value) {
  ballCounter = 0;
  playerScore = 0;
  cpuScore = 0;
  targetValue = value;
  cpuStartingToScore = false;
  playerShotsTaken = 0;
  cpuShotsTaken = 0;
  indexInShotsArray = 0;
  engine::Debug::Log("AI -> TARGET VALUEEEE: {}, PATTERN ROWS: {}, PATTERN COLUMNS: {}", targetValue, kPatternRows,
                     kPatternColumns);
}

void DynamicAI::SubscribeToEvents() {
  UnsubscribeToEvents();
  playerHit_ = BallLauncher::OnPlayerShouldHit.Subscribe([this](bool isMoneyball) { OnPlayerHit(isMoneyball); });
  cpuHit_ = BallLauncherCPU::OnPlayerShouldHit.Subscribe([this](bool isMoneyball) { OnCPUPlayerHit(isMoneyball); });
  playerMiss_ = BallData::OnMiss.Subscribe([this](int positionIndex, int ballIndex) { OnPlayerMiss(positionIndex, ballIndex); });
}

void DynamicAI::UnsubscribeToEvents() {
  playerHit_.Reset();
  cpuHit_.Reset();
  playerMiss_.Reset();
}

ShotValue DynamicAI::DecideHitOrMiss(bool currentBallIsMoneyball) {
  // Counted before the test below, so the current shot is included: with a threshold of 3 and no
  // player shots, the third decision already follows the pattern.
  ++cpuShotsTaken;
  engine::Debug::Log("AI -> CPU SHOTS: {}, PLAYER SHOTS: {}", cpuShotsTaken, playerShotsTaken);

  if (!cpuStartingToScore && cpuShotsTaken - playerShotsTaken >= passiveBehaviourShotsThreshold) {
    cpuStartingToScore = true;
    randomArray = engine::Random::Range(0, kPatternRows);
    engine::Debug::Log("AI -> PASSIVE PLAYER, PATTERN ROW: {}", randomArray);
  }

  if (cpuStartingToScore) {
    const int entry = cpuNewBehaviourArray[randomArray][indexInShotsArray];
    engine::Debug::Log("AI -> PATTERN ROW: {}, COLUMN: {}, ENTRY: {}", randomArray, indexInShotsArray, entry);
    // Wraps after the last column, so the sixteenth pattern shot uses column 0 again.
    indexInShotsArray = (indexInShotsArray + 1) % kPatternColumns;
    return entry == 1 ? MakeTheHit() : MakeTheMiss();
  }

  const int difference = cpuScore - playerScore;
  engine::Debug::Log("AI -> CPU SCORE: {}, PLAYER SCORE: {}, DIFFERENCE: {}, TARGET VALUE: {}", cpuScore,
                     playerScore, difference, targetValue);
  // With target -3 and a score of 4 to 8, the difference is -4 and the opponent hits; a regular
  // hit brings it to -3, level with the target.
  if (difference < targetValue) return MakeTheHit();
  if (difference > targetValue) return MakeTheMiss();
  // Reached only when level with the target. From -1 a regular hit would tie the scores, and from
  // 0 it would put the opponent ahead.
  if (currentBallIsMoneyball || difference == -1 || difference == 0) return MakeTheMiss();
  const int roll = RollPercent();
  engine::Debug::Log("AI -> COIN FLIP: {}", roll);
  // Rolls 51 to 100 hit and 1 to 50 miss, an even split.
  return roll > 50 ? MakeTheHit() : MakeTheMiss();
}

ShotValue DynamicAI::MakeTheHit() {
  const int roll = RollPercent();
  return ShotValues::HitFromRoll(roll, chanceForPerfectWhenHit);
}

ShotValue DynamicAI::MakeTheMiss() {
  return ShotValues::MissFromRoll(RollPercent(), chanceForBrickballWhenMiss, chanceForAirballWhenMiss);
}

void DynamicAI::OnPlayerHit(bool isMoneyball) {
  playerScore += isMoneyball ? 2 : 1;
  ++playerShotsTaken;
}

// Adds no shot, because DecideHitOrMiss has already counted it; the player's shots are counted in
// the hit and miss handlers instead.
void DynamicAI::OnCPUPlayerHit(bool isMoneyball) { cpuScore += isMoneyball ? 2 : 1; }

void DynamicAI::OnPlayerMiss(int /*positionIndex*/, int /*ballIndex*/) {
  ++playerShotsTaken;
  const bool soloDrill = MatchLinks::tutorial.soloTutorialPhase();
  engine::Debug::Log("[TUTD] DA LI JE MOGUCE DA ME OVO ZEZA: {}", soloDrill ? "True" : "False");
}
