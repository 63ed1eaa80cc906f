/*
 * Holds the shared links; a reset assigns fresh groups, which drops the wiring and brings back the
 * defaults from the header.
 */
#include "items/collection/ItemsLinks.h"

#include "platform/engine/runtime/ProcessState.h"

ItemsLinks::Shell ItemsLinks::shell;
ItemsLinks::Offers ItemsLinks::offers;
ItemsLinks::Tutorial ItemsLinks::tutorial;

namespace {
const bool registered = engine::ProcessState::RegisterReset("ItemsLinks", [] { ItemsLinks::Reset(); });
}  // namespace

void ItemsLinks::Reset() {
  shell = {};
  offers = {};
  tutorial = {};
}
