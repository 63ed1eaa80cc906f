/*
 * Connects the opponent's shooter to the scene and gathers the renderers for its see-through look.
 * Initialize finds the shooter, starts it with the stage, decision and court list, and then fills
 * the renderer list. The two stamina traces are called by the base class around its bar animation.
 */
#include "match/shooter/PlayerControllerUICPU.h"

#include "match/TraceText.h"
#include "match/opponent/AIGamesOrder.h"
#include "match/opponent/DynamicAI.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "match/shooter/TransparentCPU.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"

void PlayerControllerUICPU::Initialize() {
  if (!playerTransform) playerTransform = transform();
  playerController = engine::FindObjectOfType<PlayerControllerCPU>();
  if (playerController) {
    playerController->SetReferencesAndStart(gameplayMode, transparentCPU, selectedAI, AIgamesOrderSO, this, net,
                                            playerTransform);
  }
  // Runs after the shooter's set-up, and also when no shooter was found, because the list depends
  // only on transparentCPU.
  CollectTransparentRenderers();
}

void PlayerControllerUICPU::CollectTransparentRenderers() {
  if (transparentCPU) {
    // Emptied first so that a repeated Initialize does not list the same renderers twice.
    transparentCPU->requiredRenderers.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
      transparentCPU->requiredRenderers.emplace_back(renderer);
    }
  }
}

void PlayerControllerUICPU::SetupPreferredHand(bool chosenHandIsLeft) {
  if (playerController) playerController->SetupPreferredHand(chosenHandIsLeft);
}

void PlayerControllerUICPU::TraceStaminaStart(float from) const {
  engine::Debug::Log("aiai - stamina fill amount PRE: {}", Trace(from));
}

void PlayerControllerUICPU::TraceStaminaEnd(float to) const {
  engine::Debug::Log("aiai - stamina fill amount POSLE: {}", Trace(to));
}
