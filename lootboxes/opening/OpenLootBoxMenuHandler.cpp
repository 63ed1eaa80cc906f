#include "lootboxes/opening/OpenLootBoxMenuHandler.h"

#include "platform/engine/runtime/ProcessState.h"

LootboxSource OpenLootBoxMenuHandler::source = LootboxSource::match;
bool OpenLootBoxMenuHandler::gems = false;
int OpenLootBoxMenuHandler::speedUpNumber = 0;

void OpenLootBoxMenuHandler::ResetStatics() {
  source = LootboxSource::match;
  gems = false;
  speedUpNumber = 0;
}

namespace {
[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("OpenLootBoxMenuHandler", [] { OpenLootBoxMenuHandler::ResetStatics(); });
}  // namespace
