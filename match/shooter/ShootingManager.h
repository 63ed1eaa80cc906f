#pragma once
// The player-side rack holder of a match scene: it chooses the shooting hand at the match start and restores
// the shared ball material when the scene ends (see ShootingManagerBase).

#include "match/shooter/ShootingManagerBase.h"

class PlayerControllerUI;

class ShootingManager : public ShootingManagerBase {
 public:
  engine::Ref<PlayerControllerUI> playerController;

  // The scene's rack holder (found on first use, kept until it is destroyed).
  static ShootingManager* Instance();
  static bool ChosenHandIsLeft();
  // At the match start (the money-ball position is not used): the hand for the racks and the shooter.
  void InitialSetup(int moneyballsPos);
  // Left-handed: each rack's balls move to its left-handed ball spot.
  void SetupForPreferredHand();

  static void ResetStatics();

 private:
  inline static engine::Ref<ShootingManager> instance;
};
