/*
 * Turns a season's date text into a time point, month before day.
 */
#include "store/seasonpass/BattlePassData.h"

#include "platform/engine/text/Culture.h"

std::optional<engine::Clock::TimePoint> BattlePassData::ParseDate(const std::string& text) {
  return engine::Culture::ParseDateTime(text, "en-US");
}
