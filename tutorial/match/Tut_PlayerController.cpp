/*
 * Adapts the match's player shooter to the tutorial, steered by the process-wide
 * SoloTutorialPhase. While the flag is set, balls come from the drill rack;
 * PreparePlayerForMatchWithOpponent clears it and the base class's supply takes over. Court work
 * goes through Tut_RegularGameplayMode::Of, and when that returns null the court step is skipped.
 */
#include "tutorial/match/Tut_PlayerController.h"

#include "foundation/core/GlobalVariables.h"
#include "platform/anim/Animator.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "tutorial/match/Tut_RegularGameplayMode.h"

bool Tut_PlayerController::SoloTutorialPhase = false;
engine::Event<float> Tut_PlayerController::PlayerFinished;

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("Tut_PlayerController", [] { Tut_PlayerController::ResetStatics(); });
}  // namespace

void Tut_PlayerController::ResetStatics() {
  SoloTutorialPhase = false;
  PlayerFinished.Clear();
}

void Tut_PlayerController::Start() {
  PlayerController::Start();
  // Copied after the base Start, so it holds the value that Start leaves; later changes to
  // timeForPerfectShot do not reach it.
  timeForEmptyBar = timeForPerfectShot;
}

void Tut_PlayerController::ModifyPowerBarBalance() {
  if (!GlobalVariables::powerBarLoadedFromRemote) {
    engine::Debug::LogError("POWER BAR SPEED PARAMETER NOT LOADED FROM REMOTE IN TUTORIAL");
  }
  if (powerBarModified) return;
  // The balance is worked out from nominalPerfectTime, and the guard keeps repeated calls from
  // applying it again.
  powerBarModified = true;
  ApplyPowerBarBalance(nominalPerfectTime, GlobalVariables::powerBarSpeedModifPercent);
}

void Tut_PlayerController::ApplyPlayerBoost(const SkillsConfigSO& skillConfig) { ApplySkills(skillConfig); }

void Tut_PlayerController::ApplyGetBallSpeed() {
  // The animation parameter and currentPlayerSpeed get the same value, so they stay in step; 1
  // means the speed skill has no influence on the pick-up.
  const float speed = speedAffectsGetBall ? runningSpeed : 1.f;
  if (playerAnimator) playerAnimator->SetFloat("GetBallSpeed", speed);
  currentPlayerSpeed = speed;
}

engine::Transform* Tut_PlayerController::TakeBallFromStage() {
  if (!SoloTutorialPhase) return PlayerController::TakeBallFromStage();
  Tut_RegularGameplayMode* layout = Tut_RegularGameplayMode::Of(*this);
  return layout ? layout->Tut_TakeNextBall() : nullptr;
}

void Tut_PlayerController::InitSetPositionCenter() {
  Tut_RegularGameplayMode* layout = Tut_RegularGameplayMode::Of(*this);
  if (!layout || !playerTransform) return;
  // This call also moves the layout's indices to the drill rack. Only x and z are used: a stand at
  // (2, 0.5, 7) and a character at height 0.1 give (2, 0.1, 7).
  const engine::Vector3 spot = layout->Tut_GetCentralPosition();
  playerTransform->setPosition({spot.x, playerTransform->position().y, spot.z});
}

void Tut_PlayerController::PreparePlayerForMatchWithOpponent() {
  // The launcher's miss rules and TakeBallFromStage read this flag on each call, so both change to
  // the match here.
  SoloTutorialPhase = false;
  Tut_RegularGameplayMode::PrepareForMatch(*this);
}

void Tut_PlayerController::ResetGameplayMode() {
  if (Tut_RegularGameplayMode* layout = Tut_RegularGameplayMode::Of(*this)) layout->Tut_ResetEverything();
}

void Tut_PlayerController::DeactivateGameplay() { CanPlay = false; }

void Tut_PlayerController::EndRoundManually() { RaiseWithSecondsLeft(PlayerFinished); }
