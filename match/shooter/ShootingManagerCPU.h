#pragma once
// The opponent-side rack holder of a match scene: the opponent's hand set-up and the restore of the shared
// ball material (see ShootingManagerBase).

#include "match/shooter/ShootingManagerBase.h"

class PlayerControllerUICPU;

class ShootingManagerCPU : public ShootingManagerBase {
 public:
  engine::Ref<PlayerControllerUICPU> playerController;

  static ShootingManagerCPU* Instance();
  static bool ChosenHandIsLeft() { return false; }
  // At the match start: the shooter's own hand flag decides (the argument is not used).
  void InitialSetup(int ignored);
  void SetupForPreferredHand() {}

  static void ResetStatics();

 private:
  inline static engine::Ref<ShootingManagerCPU> instance;
};
