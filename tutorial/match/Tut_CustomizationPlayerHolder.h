#pragma once
// Where one side's character of the tutorial match is placed: it binds that side's bar component (on the same
// object: Tut_PlayerControllerUI or Tut_PlayerControllerUICPU) to the side's tutorial shooter (no scene search)
// and gives the character (its first child with a CharacterSetUp, the model being that child's first child)
// its gameplay animation set.

#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/objects/Behaviour.h"

class Tut_PlayerController;
class Tut_PlayerControllerCPU;

class Tut_CustomizationPlayerHolder : public engine::Behaviour {
 public:
  // This holder carries the opponent.
  bool cpuPlayer = false;
  // Kept for the scene; nothing reads it.
  std::shared_ptr<const engine::anim::AnimatorController> animationController;

  void Initialize(Tut_PlayerController* player, Tut_PlayerControllerCPU* opponent);
};
