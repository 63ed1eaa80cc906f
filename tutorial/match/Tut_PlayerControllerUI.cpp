/*
 * Binds the player's bars to the given shooter and starts it; the transform and the tutorial
 * layout are filled in first because SetReferencesAndStart receives both.
 */
#include "tutorial/match/Tut_PlayerControllerUI.h"

#include "platform/engine/runtime/Debug.h"
#include "tutorial/match/Tut_PlayerController.h"

void Tut_PlayerControllerUI::Initialize(Tut_PlayerController* controller) {
  if (!controller) {
    engine::Debug::LogError("Tut_PlayerControllerUI: no player shooter to start");
    return;
  }
  playerControllerTutorial = controller;
  playerController = controller;
  if (!playerTransform) playerTransform = transform();
  if (tut_gameplayMode) gameplayMode = tut_gameplayMode;
  controller->SetReferencesAndStart(gameplayMode, this, net, playerTransform);
}
