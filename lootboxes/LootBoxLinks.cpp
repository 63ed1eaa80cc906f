/*
 * Defines the three link groups and registers a process reset that replaces each with a fresh one,
 * so wiring does not outlast the reset.
 */
#include "lootboxes/LootBoxLinks.h"

#include "platform/engine/runtime/ProcessState.h"

LootBoxLinks::Tutorial LootBoxLinks::tutorial;
LootBoxLinks::Offers LootBoxLinks::offers;
LootBoxLinks::Ads LootBoxLinks::ads;

namespace {
[[maybe_unused]] const bool registered = engine::ProcessState::RegisterReset("LootBoxLinks", [] {
  LootBoxLinks::tutorial = LootBoxLinks::Tutorial{};
  LootBoxLinks::offers = LootBoxLinks::Offers{};
  LootBoxLinks::ads = LootBoxLinks::Ads{};
});
}  // namespace
