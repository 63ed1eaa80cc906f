/*
 * Holds the opening screen's links and puts fresh ones in their place at a process reset, which
 * brings back their unset answers.
 */
#include "lootboxes/opening/OpenLootBoxLinks.h"

#include "platform/engine/runtime/ProcessState.h"

OpenLootBoxLinks::Tutorial OpenLootBoxLinks::tutorial;
OpenLootBoxLinks::Ads OpenLootBoxLinks::ads;

namespace {
[[maybe_unused]] const bool registered = engine::ProcessState::RegisterReset("OpenLootBoxLinks", [] {
  OpenLootBoxLinks::tutorial = OpenLootBoxLinks::Tutorial{};
  OpenLootBoxLinks::ads = OpenLootBoxLinks::Ads{};
});
}  // namespace
