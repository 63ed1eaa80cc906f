/*
 * Gives the opponent's shooter its hand at the match start, with false as the fixed choice, and
 * leaves the racks alone. The scene's instance is cached in a static of its own, which the
 * registered reset clears.
 */
#include "match/shooter/ShootingManagerCPU.h"

#include "match/shooter/PlayerControllerCPU.h"
#include "match/shooter/PlayerControllerUICPU.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("ShootingManagerCPU", [] { ShootingManagerCPU::ResetStatics(); });
}  // namespace

void ShootingManagerCPU::ResetStatics() { instance = nullptr; }

ShootingManagerCPU* ShootingManagerCPU::Instance() { return engine::FindCachedObjectOfType(instance); }

void ShootingManagerCPU::InitialSetup(int /*ignored*/) {
  if (playerController && playerController->playerController) {
    playerController->playerController->SetupPreferredHand(ChosenHandIsLeft());
  }
}
