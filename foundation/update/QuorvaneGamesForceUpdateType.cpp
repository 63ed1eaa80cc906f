/*
 * Turns text into an update type and back through one table of names; a name's position there is
 * its enumerator's number, so the table and the enum must keep the same order.
 */
#include "foundation/update/QuorvaneGamesForceUpdateType.h"

#include <iterator>

#include "platform/engine/text/Strings.h"

namespace {
constexpr const char* kNames[] = {"NoPopUp", "Flexible", "Immediate"};
}

QuorvaneGamesForceUpdateType ParseForceUpdateType(std::string_view text) {
  const std::string_view trimmed = engine::Strings::Trim(text);
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (trimmed == kNames[i]) return static_cast<QuorvaneGamesForceUpdateType>(i);
  // "2" gives Immediate, while "3" and "-1" fall through to NoPopUp.
  const auto number = engine::Strings::ParseInt(trimmed);
  if (number && *number >= 0 && *number < static_cast<int>(std::size(kNames)))
    return static_cast<QuorvaneGamesForceUpdateType>(*number);
  return QuorvaneGamesForceUpdateType::NoPopUp;
}

const char* ForceUpdateTypeName(QuorvaneGamesForceUpdateType type) { return kNames[static_cast<int>(type)]; }
