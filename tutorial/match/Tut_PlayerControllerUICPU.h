#pragma once
// The tutorial opponent's bar component: the match's opponent bars, started by the character holder with the
// shooter it is given (no scene search) and with the scripted opponent; its stamina bar never pulses.

#include "match/shooter/PlayerControllerUICPU.h"
#include "platform/engine/objects/Ref.h"

class DynamicAIBase;
class Tut_PlayerControllerCPU;

class Tut_PlayerControllerUICPU : public PlayerControllerUICPU {
 public:
  engine::Ref<Tut_PlayerControllerCPU> playerControllerTutorial;
  // The opponent's court layout (the tutorial layout).
  engine::Ref<GameplayMode> tut_gameplayMode;
  // The scripted opponent.
  engine::Ref<DynamicAIBase> tutorialAI;

  // Binds the shooter with the scripted opponent, starts it and collects the look's renderers.
  void Initialize(Tut_PlayerControllerCPU* controller);

 protected:
  bool PulsesWhenLow() const override { return false; }
};
