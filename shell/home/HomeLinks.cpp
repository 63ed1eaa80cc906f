/*
 * Holds the single shared set of links and, on a process reset, replaces each group with a new one
 * carrying its default answers, such as 6 for the tutorial checkpoint.
 */
#include "shell/home/HomeLinks.h"

#include "platform/engine/runtime/ProcessState.h"

HomeLinks::LootBoxes HomeLinks::lootBoxes;
HomeLinks::Versus HomeLinks::versus;
HomeLinks::SeasonPass HomeLinks::seasonPass;
HomeLinks::Tournaments HomeLinks::tournaments;
HomeLinks::Tutorial HomeLinks::tutorial;

namespace {
const bool registered = engine::ProcessState::RegisterReset("HomeLinks", [] { HomeLinks::Reset(); });
}  // namespace

void HomeLinks::Reset() {
  lootBoxes = {};
  versus = {};
  seasonPass = {};
  tournaments = {};
  tutorial = {};
}
