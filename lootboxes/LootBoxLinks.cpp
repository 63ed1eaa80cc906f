#include "lootboxes/LootBoxLinks.h"

#include "platform/engine/runtime/ProcessState.h"

LootBoxLinks::Tutorial LootBoxLinks::tutorial;

namespace {
[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("LootBoxLinks", [] { LootBoxLinks::tutorial = LootBoxLinks::Tutorial{}; });
}  // namespace
