#include "shell/profile/InputNameHelper.h"

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/ProcessState.h"

std::string InputNameHelper::playerName = InputNameHelper::kDefaultName;

namespace {
const bool registered = engine::ProcessState::RegisterReset(
    "InputNameHelper", [] { InputNameHelper::playerName = InputNameHelper::kDefaultName; });
}  // namespace

void InputNameHelper::SaveName() {
  QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::SetString(kDocument, kPlayerNameKey, playerName);
}
