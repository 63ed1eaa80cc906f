/*
 * Binds the opponent's bars to the given shooter, starts it and then collects the renderers.
 */
#include "tutorial/match/Tut_PlayerControllerUICPU.h"

#include "match/opponent/DynamicAIBase.h"
#include "platform/engine/runtime/Debug.h"
#include "tutorial/match/Tut_PlayerControllerCPU.h"

void Tut_PlayerControllerUICPU::Initialize(Tut_PlayerControllerCPU* controller) {
  if (!controller) {
    engine::Debug::LogError("Tut_PlayerControllerUICPU: no opponent shooter to start");
    return;
  }
  playerControllerTutorial = controller;
  playerController = controller;
  if (!playerTransform) playerTransform = transform();
  if (tut_gameplayMode) gameplayMode = tut_gameplayMode;
  // Must come before SetReferencesAndStart: the shooter's StartDecision skips the subscription
  // when it has no script.
  controller->tutorialAI = tutorialAI;
  controller->SetReferencesAndStart(gameplayMode, transparentCPU, nullptr, nullptr, this, net, playerTransform);
  CollectTransparentRenderers();
}
