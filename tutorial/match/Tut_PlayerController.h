#pragma once
// The tutorial's player shooter: the match's player shooter bound by the tutorial's match manager, without item
// skins or outfit, with a fixed stamina total, a power-bar balance applied once, a clock started at "GO!" and
// the solo drill (balls from the drill rack at the drill spot).

#include "match/shooter/PlayerController.h"
#include "platform/engine/Event.h"

class Tut_PlayerController : public PlayerController {
 public:
  // True while the solo drill runs (process-wide).
  static bool SoloTutorialPhase;
  // The player ended early, with the clock's seconds left (nobody listens in the tutorial).
  static engine::Event<float> PlayerFinished;

  float timeForEmptyBar = 0.f;
  float nominalPerfectTime = 0.272f;
  bool powerBarModified = false;

  // The one-time power-bar balance from the remote modifier.
  void ModifyPowerBarBalance();
  // The drill spot.
  void InitSetPositionCenter();
  void PreparePlayerForMatchWithOpponent();
  void ResetGameplayMode();
  void DeactivateGameplay();
};
