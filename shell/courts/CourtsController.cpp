#include "shell/courts/CourtsController.h"

#include "platform/engine/runtime/ProcessState.h"

int CourtsController::courtsCount = 6;
int CourtsController::highestUnlockedCourtID = 1;

void CourtsController::ResetStatics() {
  courtsCount = 6;
  highestUnlockedCourtID = 1;
}

namespace {
[[maybe_unused]] const bool registered = engine::ProcessState::RegisterReset("CourtsController", [] { CourtsController::ResetStatics(); });
}  // namespace
