#pragma once
// The splash scene's component. One second after it starts it reads the stored tutorial checkpoint, starts the
// content loader and asks the switcher for the first real scene: the tutorial court for a player who has not
// finished the tutorial match (checkpoint below 2) or who just picked a character (7), else the home scene. The
// switcher holds that load until the loader has succeeded.
//
// A failed loader is tried again after retrySeconds (the switcher keeps the remembered scene), so a network
// that comes back lets the game go on without a restart.
//
// Scene set-up: contentLoaded, run with the loader's answer before the switcher hears it; the switcher is told
// when it calls its done callback (the scenes put the items' own finishing steps there, which take some frames,
// so the first scene comes with the player's line-ups ready).

#include <functional>
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/runtime/Link.h"
#include "platform/engine/time/Routine.h"

class SplashScene : public engine::Behaviour {
 public:
  static constexpr float kStartDelaySeconds = 1.f;

  float retrySeconds = 5.f;
  using ContentStep = std::function<void(bool result, std::function<void()> done)>;
  ContentStep contentLoaded;

  // The first real scene for a stored checkpoint value.
  static std::string FirstSceneFor(int checkpoint);

  // Reads the stored checkpoint into the tutorial and answers it; the tutorial sets it. Unset: the stored
  // "TutorialCheckpoint" (0 when absent). A process reset unsets it.
  static engine::Link<int()> loadTutorialCheckpoint;

  void Start() override;

 private:
  engine::Routine StartRoutine();
  void StartLoader();
};
