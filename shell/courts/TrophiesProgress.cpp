/*
 * Keeps one trophy count per court in memory and moves the counts to and from their '#'-joined
 * stored text. Changes to a single court find their record through Court, which checks the index.
 * They stay in memory until SaveTrophiesByCourt writes the text and uploads the document.
 */
#include "shell/courts/TrophiesProgress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "shell/courts/CourtsController.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// Sums are made in 64 bits and brought back into int range here, so a large amount stops at the
// limit instead of overflowing.
int Clamp(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TrophiesProgress::TrophiesProgress(int size) : trophiesByCourt(std::vector<int>(static_cast<std::size_t>(std::max(size, 0)), 0)) {}

void TrophiesProgress::LoadTrophiesByCourt() {
  if (!trophiesByCourt) trophiesByCourt = std::vector<int>(static_cast<std::size_t>(std::max(CourtsController::courtsCount, 0)), 0);
  const std::string stored = Prefs::GetString(kTrophiesByCourtKey, kNothingStored);
  std::optional<std::vector<int>> loaded;
  if (stored != kNothingStored && !stored.empty()) {
    loaded = CourtsController::ParseStoredArray(stored);
    if (!loaded)
      engine::Debug::LogError(std::string("[COURTS] Error - The stored ") + kTrophiesByCourtKey + " \"" + stored +
                              "\" is not a list of whole numbers joined by '#'; every court starts at 0");
  }
  // With six courts in memory, a stored "10#20" becomes 10, 20, 0, 0, 0, 0, while a stored list of
  // eight replaces all six and leaves eight records.
  if (loaded)
    CourtsController::InitializeFromLoadedArray(*trophiesByCourt, *loaded, 0);
  else
    std::fill(trophiesByCourt->begin(), trophiesByCourt->end(), 0);
}

std::string TrophiesProgress::ToText() const {
  return trophiesByCourt ? CourtsController::JoinArray(*trophiesByCourt) : std::string();
}

void TrophiesProgress::SaveTrophiesByCourt() const {
  // Without records nothing is written, so the stored text is kept.
  if (!trophiesByCourt) return;
  Prefs::SetString(kDocument, kTrophiesByCourtKey, ToText());
  Prefs::UpdateDataToCloudDocument(kDocument);
}

// The pointer refers into the vector, so use it before the list is replaced or resized. Callers
// must handle null.
int* TrophiesProgress::Court(int index, const char* operation) {
  if (trophiesByCourt && index >= 0 && static_cast<std::size_t>(index) < trophiesByCourt->size())
    return &(*trophiesByCourt)[static_cast<std::size_t>(index)];
  engine::Debug::LogError(std::string("[COURTS] Error - ") + operation + ": there is no trophy record for court index " +
                          std::to_string(index) + "; nothing changed");
  return nullptr;
}

void TrophiesProgress::SetTrophyAmount(int index, int amount) {
  if (int* court = Court(index, "SetTrophyAmount")) *court = amount;
}

// Returns the change really made, not the amount asked for: 85 plus 10 with a cap of 90 stores 90
// and returns 5. A count already above the cap is lowered to it, giving a negative result.
int TrophiesProgress::AddCapped(int index, int amount, int maxAmount, const char* operation) {
  int* court = Court(index, operation);
  if (!court) return 0;
  const int old = *court;
  *court = Clamp(std::min<std::int64_t>(std::int64_t{old} + amount, maxAmount));
  return Clamp(std::int64_t{*court} - old);
}

int TrophiesProgress::IncreaseTrophyAmount(int index, int amount, int maxAmount) {
  AddCapped(index, amount, maxAmount, "IncreaseTrophyAmount");
  return CalculateTotalTrophies();
}

int TrophiesProgress::IncreaseTrophyAmountWithoutTotalSum(int index, int amount, int maxAmount) {
  return AddCapped(index, amount, maxAmount, "IncreaseTrophyAmountWithoutTotalSum");
}

// The count stops at 0, so 3 less 5 stores 0. An unknown index changes nothing, but the total is
// still returned.
int TrophiesProgress::DecreaseTrophyAmount(int index, int amount) {
  if (int* court = Court(index, "DecreaseTrophyAmount"))
    *court = Clamp(std::max<std::int64_t>(std::int64_t{*court} - amount, 0));
  return CalculateTotalTrophies();
}

int TrophiesProgress::CalculateTotalTrophies() const {
  std::int64_t total = 0;
  if (trophiesByCourt)
    for (int count : *trophiesByCourt) total += count;
  return Clamp(total);
}
