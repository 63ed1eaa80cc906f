/*
 * Carries the chosen hand into the scene at the match start: InitialSetup first moves the racks'
 * balls for a left-handed player, then passes the same choice to the shooter. The scene's instance
 * is cached in a static, which the registered reset clears.
 */
#include "match/shooter/ShootingManager.h"

#include "foundation/core/GlobalVariables.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerUI.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"

namespace {
const bool registered = engine::ProcessState::RegisterReset("ShootingManager", [] { ShootingManager::ResetStatics(); });
}  // namespace

void ShootingManager::ResetStatics() { instance = nullptr; }

ShootingManager* ShootingManager::Instance() { return engine::FindCachedObjectOfType(instance); }

bool ShootingManager::ChosenHandIsLeft() { return GlobalVariables::preferredHand == 1; }

void ShootingManager::InitialSetup(int /*moneyballsPos*/) {
  SetupForPreferredHand();
  if (playerController && playerController->playerController) {
    playerController->playerController->SetupPreferredHand(ChosenHandIsLeft());
  }
}

void ShootingManager::SetupForPreferredHand() {
  if (!ChosenHandIsLeft()) return;
  for (std::size_t i = 0; i < racks.size(); ++i) {
    engine::Transform* balls = RackChild(static_cast<int>(i), 0);
    engine::Transform* leftSpot = RackChild(static_cast<int>(i), 1);
    // Both are children of the same rack, so copying the local position lands the balls on the
    // spot however the rack is placed or turned.
    if (balls && leftSpot) balls->setLocalPosition(leftSpot->localPosition());
  }
}
