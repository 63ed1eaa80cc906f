#pragma once
// Where one side's character of the tutorial match is placed: it binds that side's bar component to the side's
// tutorial shooter (no scene search) and gives the character its gameplay animation set.

#include "platform/engine/objects/Behaviour.h"

class Tut_PlayerController;
class Tut_PlayerControllerCPU;

class Tut_CustomizationPlayerHolder : public engine::Behaviour {
 public:
  // This holder carries the opponent.
  bool cpuPlayer = false;

  void Initialize(Tut_PlayerController* player, Tut_PlayerControllerCPU* opponent);
};
