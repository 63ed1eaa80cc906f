#pragma once
// Carries out driver commands against a running game.

#include <ostream>

#include "app/Game.h"
#include "app/Script.h"

namespace app {

class Driver {
 public:
  explicit Driver(Game& game) : game_(game) {}

  // Answers false once the game should stop (quit).
  bool Execute(const Command& command, std::ostream& out);

 private:
  void Tap(const std::string& path);
  // The pointer goes down at the start, moves a step each frame to reach the end when the time is up, and lets
  // go there, as a finger that flicks the list.
  void Drag(const Command& command);
  Game& game_;
};

}  // namespace app
