/*
 * Holds the one shared copy of each link group and puts all of them back to their unset answers at
 * a process reset.
 */
#include "match/MatchLinks.h"

#include "platform/engine/runtime/ProcessState.h"

MatchLinks::Items MatchLinks::items;
MatchLinks::Courts MatchLinks::courts;
MatchLinks::Shell MatchLinks::shell;
MatchLinks::LootBoxes MatchLinks::lootBoxes;
MatchLinks::SeasonPass MatchLinks::seasonPass;
MatchLinks::Ads MatchLinks::ads;
MatchLinks::Tutorial MatchLinks::tutorial;

namespace {
const bool registered = engine::ProcessState::RegisterReset("MatchLinks", [] { MatchLinks::Reset(); });
}  // namespace

// A fresh group brings back its written defaults, so takeSelectedBooster answers -1 again.
void MatchLinks::Reset() {
  items = {};
  courts = {};
  shell = {};
  lootBoxes = {};
  seasonPass = {};
  ads = {};
  tutorial = {};
}
