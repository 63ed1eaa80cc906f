#pragma once
// How strongly an update is asked for.

#include <string_view>

enum class QuorvaneGamesForceUpdateType { NoPopUp = 0, Flexible = 1, Immediate = 2 };

// An enumerator's name or number ("Flexible", "1"); anything else is NoPopUp.
QuorvaneGamesForceUpdateType ParseForceUpdateType(std::string_view text);
const char* ForceUpdateTypeName(QuorvaneGamesForceUpdateType type);
