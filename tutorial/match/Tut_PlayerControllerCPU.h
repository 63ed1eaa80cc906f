#pragma once
// The tutorial's opponent shooter: the match's opponent shooter bound by the tutorial's match manager, without
// outfit or court targets, with fixed speed and stamina totals, deciding every shot through the scripted
// opponent (a DynamicAIBase).

#include "match/shooter/PlayerControllerCPU.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"

class DynamicAIBase;

class Tut_PlayerControllerCPU : public PlayerControllerCPU {
 public:
  // The speed and stamina totals of the tutorial's opponent.
  static constexpr int kSpeedTotal = 10;
  static constexpr int kStaminaTotal = 10;

  static engine::Event<float> PlayerFinished;

  // The scripted opponent asked for every shot.
  engine::Ref<DynamicAIBase> tutorialAI;
  // What ApplySpeedBoost changed.
  float speedBeforeBoost = 0.f;
  float speedBoostMultiplier = 1.f;

  void ApplyPlayerBoost(const SkillsConfigSO& skillConfig) override;
  // The match's start: a fresh walk with every rack shown, an empty hand, no automatic shots yet.
  void PreparePlayerForMatchWithOpponent();
  // A replay: full racks again.
  void ResetGameplayMode();
  // Development only: the decision's target.
  void SetDifficulty(int value);
  // Development only: the pick-up speed times 1 + percent / 100.
  void ApplySpeedBoost(float percent);
  void EndRoundManually();

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDisable() override;

  bool WearsItems() const override { return false; }
  void StartDecision() override;
  ShotValue DecideShot(bool isMoneyball) override;
};
