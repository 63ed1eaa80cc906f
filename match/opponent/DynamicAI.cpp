#include "match/opponent/DynamicAI.h"

#include "platform/engine/ProcessState.h"

int DynamicAI::ballCounter = 0;

namespace {
const bool registered = engine::ProcessState::RegisterReset("DynamicAI", [] { DynamicAI::ResetStatics(); });
}  // namespace

void DynamicAI::ResetStatics() { ballCounter = 0; }
