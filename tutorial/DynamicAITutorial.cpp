/*
 * Decides each opponent shot from the scores and counts that its event handlers collect.
 * SubscribeToEvents connects the handlers, and SetTargetValue clears the counts for a new match.
 * DecideHitOrMiss takes the first rule that applies: the opening hit, the alternation, or the
 * comparison of the lead with the target. MakeTheHit or MakeTheMiss then rolls for the kind of
 * shot. The opponent's score grows when its launcher reports a hit, not when the decision is made.
 */
#include "tutorial/DynamicAITutorial.h"

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"
#include "match/ball/BallData.h"
#include "match/launch/BallLauncherCPU.h"
#include "platform/engine/Random.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "tutorial/match/Tut_BallLauncher.h"
#include "tutorial/match/Tut_PlayerController.h"

int DynamicAITutorial::ballCounter = 0;

namespace {

const bool registered =
    engine::ProcessState::RegisterReset("DynamicAITutorial", [] { DynamicAITutorial::ResetStatics(); });

// A roll of 1..100, both ends included.
int RollPercent() { return engine::Random::Range(1, 101); }

const char* Flag(bool value) { return value ? "True" : "False"; }

// The drill's shots are practice: they leave the match's counts alone.
bool SoloDrill() {
  engine::Debug::Log("[TUTD] DA LI JE MOGUCE DA ME OVO ZEZA: {}", Flag(Tut_PlayerController::SoloTutorialPhase));
  return Tut_PlayerController::SoloTutorialPhase;
}

}  // namespace

void DynamicAITutorial::ResetStatics() { ballCounter = 0; }

void DynamicAITutorial::Load(const nlohmann::json& data) {
  DynamicAIBase::Load(data);
  const AssetFields fields(data, name());
  fields.Read("playerMissesInRowThreshold", playerMissesInRowThreshold);
  fields.Read("passiveBehaviourShotsThreshold", passiveBehaviourShotsThreshold);
}

void DynamicAITutorial::SubscribeToEvents() {
  engine::Debug::Log("[TUTD] ulazim u subscribe to events tutorial");
  UnsubscribeToEvents();
  playerHit_ = Tut_BallLauncher::OnPlayerShouldHit.Subscribe([this](bool isMoneyball) { OnPlayerHit(isMoneyball); });
  cpuHit_ = BallLauncherCPU::OnPlayerShouldHit.Subscribe([this](bool isMoneyball) { OnCPUPlayerHit(isMoneyball); });
  playerMiss_ =
      BallData::OnMiss.Subscribe([this](int positionIndex, int ballIndex) { OnPlayerMiss(positionIndex, ballIndex); });
}

void DynamicAITutorial::UnsubscribeToEvents() {
  playerHit_.Reset();
  cpuHit_.Reset();
  playerMiss_.Reset();
}

void DynamicAITutorial::SetTargetValue(int value) {
  DynamicAIBase::SetTargetValue(value);
  ballCounter = 0;
  playerMissesInRowCounter = 0;
  playerShotsTaken = 0;
  cpuShotsTaken = 0;
  alternativeShots_shouldHit = true;
  firstHit = true;
  cpuStartingToScore = false;
}

ShotValue DynamicAITutorial::DecideHitOrMiss(bool currentBallIsMoneyball) {
  // Counted before the opening hit returns, so that shot also counts toward the passive threshold.
  // With a threshold of 3 and no shot by the player, the alternation starts on the third call.
  ++cpuShotsTaken;
  if (firstHit) {
    firstHit = false;
    return MakeTheHit();
  }

  engine::Debug::Log("[TUTD] CPU SHOTS: {}, PLAYER SHOTS: {}, PLAYER MISSES IN ROW: {}, NEXT ALTERNATIVE HIT: {}",
                     cpuShotsTaken, playerShotsTaken, playerMissesInRowCounter, Flag(alternativeShots_shouldHit));
  // The run of misses counts only when it stands exactly at the threshold as the opponent shoots.
  if (playerMissesInRowCounter == playerMissesInRowThreshold ||
      (cpuShotsTaken >= passiveBehaviourShotsThreshold && playerShotsTaken == 0)) {
    // Nothing in this method turns the flag off, so the alternation goes on until SetTargetValue,
    // even if the player starts scoring. Its first shot is a hit.
    cpuStartingToScore = true;
  }

  if (cpuStartingToScore) {
    const bool hit = alternativeShots_shouldHit;
    alternativeShots_shouldHit = !alternativeShots_shouldHit;
    return hit ? MakeTheHit() : MakeTheMiss();
  }

  const int difference = cpuScore - playerScore;
  engine::Debug::Log("[TUTD] CPU SCORE: {}, PLAYER SCORE: {}, DIFFERENCE: {}", cpuScore, playerScore, difference);
  // With a target of 2, a score of 3 to 2 is a lead of 1 and gives a hit, while 5 to 2 is a lead
  // of 3 and gives a miss.
  if (difference < targetValue) return MakeTheHit();
  if (difference > targetValue) return MakeTheMiss();
  // Reached only when the lead equals the target. A money ball would add 2 points to it, so it is
  // missed; the tests for -1 and 0 matter only when the target itself has that value.
  if (currentBallIsMoneyball || difference == -1 || difference == 0) return MakeTheMiss();
  const int roll = RollPercent();
  if (roll > 50) {
    engine::Debug::Log("AI -> 50-50 chance: {}, IZVUKAO JE HIT!", roll);
    return MakeTheHit();
  }
  engine::Debug::Log("AI -> 50-50 chance: {}, izvukao je MISS", roll);
  return MakeTheMiss();
}

ShotValue DynamicAITutorial::MakeTheHit() {
  engine::Debug::Log("AI -> RETURNING MAKE THE HIT!!!!!");
  return ShotValues::HitFromRoll(RollPercent(), chanceForPerfectWhenHit);
}

ShotValue DynamicAITutorial::MakeTheMiss() {
  engine::Debug::Log("AI -> RETURNING MAKE THE MISS!");
  return ShotValues::MissFromRoll(RollPercent(), chanceForBrickballWhenMiss, chanceForAirballWhenMiss);
}

void DynamicAITutorial::OnPlayerHit(bool isMoneyball) {
  if (SoloDrill()) return;
  playerScore += isMoneyball ? 2 : 1;
  // A hit ends the run, so the threshold needs misses with no counted hit between them.
  playerMissesInRowCounter = 0;
  ++playerShotsTaken;
}

void DynamicAITutorial::OnCPUPlayerHit(bool isMoneyball) {
  if (Tut_PlayerController::SoloTutorialPhase) return;
  cpuScore += isMoneyball ? 2 : 1;
}

void DynamicAITutorial::OnPlayerMiss(int /*positionIndex*/, int /*ballIndex*/) {
  if (SoloDrill()) return;
  ++playerMissesInRowCounter;
  // A miss counts as a shot too, so after one counted attempt the rule for a passive player no
  // longer applies.
  ++playerShotsTaken;
}
