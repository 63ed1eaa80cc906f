/*
 * Keeps a countdown alive between sessions by storing the seconds left together with the moment of
 * saving. SaveTimer writes such a record, and LoadTimer parses it and subtracts the time passed
 * since. Both take the moment from Now, so saving and loading must use the same clock for the
 * difference to mean anything.
 */
#include "foundation/timers/SaveLoadTimeLimited.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "foundation/core/GlobalVariables.h"
#include "foundation/logging/DebugColor.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/text/Strings.h"
#include "platform/settings/LocalSettings.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using QuorvaneGames::Packages::QuorvaneGamesTimeManager;

std::optional<bool> SaveLoadTimeLimited::useLocalTime_;

namespace {

const bool registered = engine::ProcessState::RegisterReset("SaveLoadTimeLimited", [] { SaveLoadTimeLimited::Reset(); });

// Rounds down, also for points before the epoch, where a plain cast would round towards zero.
SaveLoadTimeLimited::TimePoint WholeSeconds(SaveLoadTimeLimited::TimePoint point) {
  return std::chrono::floor<std::chrono::seconds>(point);
}

// Limits instead of wrapping: 3000000000 becomes 2147483647.
int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The record as it may go into an error line: short and printable.
std::string Shown(std::string_view value) {
  constexpr std::size_t kMaxShown = 48;
  std::string shown;
  for (char c : value.substr(0, kMaxShown)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  return "\"" + shown + (value.size() > kMaxShown ? "...\"" : "\"");
}

}  // namespace

SaveLoadTimeLimited::SaveLoadTimeLimited(std::string id, int duration) : timerID(std::move(id)), duration(duration) {}

void SaveLoadTimeLimited::Reset() { useLocalTime_.reset(); }

bool SaveLoadTimeLimited::useLocalTime() {
  // The choice is read once and kept until Reset, so a later change of the global does not switch
  // clocks midway.
  if (!useLocalTime_) useLocalTime_ = GlobalVariables::useLocalTimeForTimers;
  return *useLocalTime_;
}

SaveLoadTimeLimited::TimePoint SaveLoadTimeLimited::Now() {
  return WholeSeconds(useLocalTime() ? engine::Clock::LocalNow() : QuorvaneGamesTimeManager::CurrentTime());
}

std::string SaveLoadTimeLimited::FormatRecord(int seconds, TimePoint saved) {
  // Uses the invariant culture on both sides, so a record can still be read after the device's
  // language changes.
  return std::to_string(seconds) + "#" + engine::Culture::FormatDateTime(saved, engine::Culture::Invariant);
}

std::optional<SaveLoadTimeLimited::Record> SaveLoadTimeLimited::ParseRecord(std::string_view value) {
  const std::size_t separator = value.find('#');
  if (separator == std::string_view::npos) return std::nullopt;
  const auto seconds = engine::Strings::ParseInt<long long>(engine::Strings::Trim(value.substr(0, separator)));
  if (!seconds) return std::nullopt;
  const auto saved = engine::Culture::ParseDateTime(value.substr(separator + 1), engine::Culture::Invariant);
  // Dates beyond the clock's range are refused here, before RemainingAt subtracts them.
  if (!saved || !engine::Clock::InRange(*saved)) return std::nullopt;
  return Record{*seconds, WholeSeconds(*saved)};
}

int SaveLoadTimeLimited::RemainingAt(const Record& record, TimePoint now) {
  // A record of 90 seconds saved at 12:00:00 gives 30 at 12:01:00 and -30 at 12:02:00. If now lies
  // before the saved moment, elapsed counts as zero and all 90 remain, so a clock set back never
  // adds time.
  const long long elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - record.saved).count();
  return ClampToInt(record.seconds - std::max(0LL, elapsed));
}

// Returns true only when a stored record was used; otherwise remaining is the full duration and
// finished is false.
bool SaveLoadTimeLimited::LoadTimer(bool& finished, int& remaining) {
  const std::string key = Key();
  if (!engine::LocalSettings::HasKey(key)) {
    remaining = duration;
    finished = false;
    return false;
  }
  const std::string value = QuorvaneGamesCloudPrefs::GetString(key);
  const auto record = ParseRecord(value);
  if (!record) {
    engine::Debug::LogError("[SAVE LOAD TIME LIMITED] The countdown record " + key + " cannot be read: " + Shown(value) +
                            "; it starts again from its full time");
    // Removing the unreadable record lets the next load take the no-record path instead of
    // reporting the same error again.
    DeleteTimer();
    remaining = duration;
    finished = false;
    return false;
  }
  const TimePoint now = Now();
  if (record->saved > now) engine::Debug::LogError(kClockMovedBack);
  remaining = RemainingAt(*record, now);
  finished = remaining <= 0;
  return true;
}

void SaveLoadTimeLimited::SaveTimer(int remaining) {
  // The record must be in the store before its document is uploaded and the local settings are
  // committed.
  QuorvaneGamesCloudPrefs::SetString(kDocument, Key(), FormatRecord(remaining, Now()));
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
  DebugColor::Log("Document GLOBAL 6", DebugColor::Colors::aqua);
  engine::LocalSettings::Save();
}

void SaveLoadTimeLimited::DeleteTimer() {
  // Deletes first, so the upload that follows no longer carries the record.
  QuorvaneGamesCloudPrefs::DeleteKey(kDocument, Key());
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
  DebugColor::Log("Document GLOBAL 5", DebugColor::Colors::aqua);
}
