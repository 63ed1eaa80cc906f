/*
 * Compares the season's two date texts with QuorvaneGamesTimeManager's current time and keeps the
 * outcome in the static validTime, which all controllers of the process share. IsBattlePassEnded
 * and IsBattlePassStarted can only clear the flag; ResetStatics sets it again. Date reads the
 * texts for all three time checks and logs one that does not read, and each caller picks its own
 * answer for a missing date.
 */
#include "store/seasonpass/BattlePassController.h"

#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"

bool BattlePassController::validTime = true;

void BattlePassController::ResetStatics() { validTime = true; }

namespace {
// Nothing reads this value; it exists so that its initializer registers the reset.
[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("BattlePassController", [] { BattlePassController::ResetStatics(); });
}  // namespace

void BattlePassController::Awake() {
  // A points asset that is already set is kept.
  if (!currentTierPoints) currentTierPoints = engine::Assets::Get<IntVariable>(kCurrentTierPointsAsset);
}

std::optional<engine::Clock::TimePoint> BattlePassController::Date(const std::string& text, const char* which) const {
  std::optional<engine::Clock::TimePoint> date = BattlePassData::ParseDate(text);
  if (!date)
    engine::Debug::LogError("Season pass " + battlePassData.battlePassID + ": the " + which + " date \"" + text +
                            "\" cannot be read");
  return date;
}

bool BattlePassController::IsBattlePassEnded() {
  const auto end = Date(battlePassData.endsOnDate, "end");
  // The comparison is strict, so an end exactly at the current time is not past yet.
  if (!end || !(*end < QuorvaneGames::Packages::QuorvaneGamesTimeManager::CurrentTime())) return false;
  validTime = false;
  return true;
}

bool BattlePassController::IsBattlePassStarted() {
  const auto start = Date(battlePassData.startsOnDate, "start");
  // A start exactly at the current time counts as reached.
  if (!start || !(*start > QuorvaneGames::Packages::QuorvaneGamesTimeManager::CurrentTime())) return true;
  validTime = false;
  return false;
}

// Only reports: unlike the two checks above, it leaves validTime alone.
BattlePassTimeStatus BattlePassController::GetTimeStatus() const {
  const auto start = Date(battlePassData.startsOnDate, "start");
  const auto end = Date(battlePassData.endsOnDate, "end");
  if (!start || !end) return BattlePassTimeStatus::NotYetStarted;
  const auto now = QuorvaneGames::Packages::QuorvaneGamesTimeManager::CurrentTime();
  if (*start < now && now < *end) return BattlePassTimeStatus::Started;
  if (now < *start) return BattlePassTimeStatus::NotYetStarted;
  if (now > *end) return BattlePassTimeStatus::Ended;
  return BattlePassTimeStatus::NotYetStarted;
}
