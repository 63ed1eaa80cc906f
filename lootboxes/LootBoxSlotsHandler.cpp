#include "lootboxes/LootBoxSlotsHandler.h"

#include "platform/engine/runtime/ProcessState.h"

int LootBoxSlotsHandler::occupiedSlots = 0;
std::string LootBoxSlotsHandler::lootBoxToAdd;

void LootBoxSlotsHandler::ResetStatics() {
  occupiedSlots = 0;
  lootBoxToAdd.clear();
}

void LootBoxSlotsHandler::Awake() { occupiedSlots = 0; }

void LootBoxSlotsHandler::Initialize() {}
void LootBoxSlotsHandler::Tut_StartUnlockingTutorialPack() {}
void LootBoxSlotsHandler::Tut_OpenTutorialPack() {}
void LootBoxSlotsHandler::Tut_DeleteTutorialPack() {}

namespace {
[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("LootBoxSlotsHandler", [] { LootBoxSlotsHandler::ResetStatics(); });
}  // namespace
