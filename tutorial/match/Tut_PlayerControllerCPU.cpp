/*
 * Hands the opponent's shot decisions to a scripted DynamicAIBase and fixes its speed and stamina
 * totals. tutorialAI has to be set before StartDecision runs, because that call subscribes it to
 * its events; DecideShot then asks it for each result, and OnDisable ends the subscription. Match
 * start and replay use the same layout helpers as the player's shooter.
 */
#include "tutorial/match/Tut_PlayerControllerCPU.h"

#include "match/opponent/DynamicAIBase.h"
#include "platform/anim/Animator.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "tutorial/match/Tut_RegularGameplayMode.h"

engine::Event<float> Tut_PlayerControllerCPU::PlayerFinished;

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("Tut_PlayerControllerCPU", [] { Tut_PlayerControllerCPU::ResetStatics(); });
}  // namespace

void Tut_PlayerControllerCPU::ResetStatics() { PlayerFinished.Clear(); }

void Tut_PlayerControllerCPU::Awake() {
  // The tutorial's opponent keeps its bar's own length: the power-bar modifier is the player's alone here.
  const float barLength = timeForPerfectShot;
  PlayerControllerCPU::Awake();
  // Only this value is put back, so the rest of the base set-up stays in force.
  timeForPerfectShot = barLength;
}

void Tut_PlayerControllerCPU::OnDisable() {
  PlayerControllerCPU::OnDisable();
  // Pairs with the subscription in StartDecision; without it the script would stay subscribed
  // while its shooter is disabled.
  if (tutorialAI) tutorialAI->UnsubscribeToEvents();
}

void Tut_PlayerControllerCPU::StartDecision() {
  // The tutorial sets the target when its match starts.
  if (tutorialAI) tutorialAI->SubscribeToEvents();
}

ShotValue Tut_PlayerControllerCPU::DecideShot(bool isMoneyball) {
  if (!tutorialAI) {
    engine::Debug::LogError("Tut_PlayerControllerCPU: no scripted opponent; the shot misses");
    return ShotValues::Miss;
  }
  return tutorialAI->DecideHitOrMiss(isMoneyball);
}

void Tut_PlayerControllerCPU::ApplyPlayerBoost(const SkillsConfigSO& skillConfig) {
  ApplyTotals(skillConfig, kSpeedTotal, kStaminaTotal);
}

void Tut_PlayerControllerCPU::PreparePlayerForMatchWithOpponent() {
  // Switched off before the racks are shown, so the opponent begins the match waiting.
  canShootAutomatically = false;
  Tut_RegularGameplayMode::PrepareForMatch(*this);
}

void Tut_PlayerControllerCPU::ResetGameplayMode() {
  if (Tut_RegularGameplayMode* layout = Tut_RegularGameplayMode::Of(*this)) layout->Tut_ResetEverything();
}

void Tut_PlayerControllerCPU::SetDifficulty(int value) {
  if (tutorialAI) tutorialAI->SetTargetValue(value);
}

void Tut_PlayerControllerCPU::ApplySpeedBoost(float percent) {
  if (!playerAnimator) return;
  // Reads the animator's current value, so calls build on each other: 0.8 with 25 percent becomes
  // 1.0, and a second call with 25 percent makes it 1.25 and stores 1.0 as the speed before the
  // boost.
  speedBeforeBoost = playerAnimator->GetFloat("GetBallSpeed");
  speedBoostMultiplier = 1.f + percent / 100.f;
  playerAnimator->SetFloat("GetBallSpeed", speedBeforeBoost * speedBoostMultiplier);
}

void Tut_PlayerControllerCPU::EndRoundManually() { RaiseWithSecondsLeft(PlayerFinished); }
