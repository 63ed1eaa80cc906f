#pragma once
// The tutorial player's bars: the match's player bars, started by the character holder with the shooter it is
// given (no scene search).

#include "match/shooter/PlayerControllerUI.h"
#include "platform/engine/objects/Ref.h"

class Tut_PlayerController;

class Tut_PlayerControllerUI : public PlayerControllerUI {
 public:
  engine::Ref<Tut_PlayerController> playerControllerTutorial;
  // The player's court layout (the tutorial layout).
  engine::Ref<GameplayMode> tut_gameplayMode;

  // Binds the shooter and starts it on the tutorial layout.
  void Initialize(Tut_PlayerController* controller);
};
