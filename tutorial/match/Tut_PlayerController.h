#pragma once
// The tutorial's player shooter: the match's player shooter bound by the tutorial's match manager, without item
// skins or outfit, with a fixed stamina total, a power-bar balance applied once, a clock started at "GO!" and
// the solo drill (balls from the drill rack at the drill spot).

#include "match/shooter/PlayerController.h"
#include "platform/engine/Event.h"


class Tut_PlayerController : public PlayerController {
 public:
  // The stamina total of the tutorial match, whatever the items give.
  static constexpr int kStaminaTotal = 20;

  // True while the solo drill runs (process-wide).
  static bool SoloTutorialPhase;
  // The player ended early, with the clock's seconds left (nobody listens in the tutorial).
  static engine::Event<float> PlayerFinished;

  float timeForEmptyBar = 0.f;
  // The perfect release time before the power-bar modifier.
  float nominalPerfectTime = 0.272f;
  bool powerBarModified = false;

  // The one-time power-bar balance from the remote modifier.
  void ModifyPowerBarBalance();
  // Accuracy, speed and luck from the items, the stamina total fixed (no power-bar balance here).
  void ApplyPlayerBoost(const SkillsConfigSO& skillConfig) override;
  // The drill spot, at the character's own height.
  void InitSetPositionCenter();
  // The match after the drill: drill off, a fresh walk with every rack shown, an empty hand.
  void PreparePlayerForMatchWithOpponent();
  // A replay: full racks again.
  void ResetGameplayMode();
  void DeactivateGameplay();
  void EndRoundManually();

  static void ResetStatics();

 protected:
  void Start() override;

  engine::Transform* TakeBallFromStage() override;
  bool WearsItems() const override { return false; }
  int StaminaTotal(int /*fromItems*/) const override { return kStaminaTotal; }
  void ApplyGetBallSpeed() override;
  bool FirstShotStartsClock() const override { return false; }
};
