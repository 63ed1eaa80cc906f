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
  static engine::Event<float> PlayerFinished;

  // The scripted opponent asked for every shot.
  engine::Ref<DynamicAIBase> tutorialAI;

  void PreparePlayerForMatchWithOpponent();
  void ResetGameplayMode();
  // Development only.
  void SetDifficulty(int value);
  void ApplySpeedBoost(float percent);
};
