#include "shell/courts/TrophiesProgress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"
#include "shell/courts/CourtsController.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

int Clamp(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The parts of "a#b#c" as whole numbers; nothing when any part is not one.
std::optional<std::vector<int>> ParseRecords(const std::string& text) {
  std::vector<int> records;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('#', start), text.size());
    const std::optional<int> value = engine::Strings::ParseInt(std::string_view(text).substr(start, end - start));
    if (!value) return std::nullopt;
    records.push_back(*value);
    if (end == text.size()) return records;
    start = end + 1;
  }
}

}  // namespace

TrophiesProgress::TrophiesProgress(int size) : trophiesByCourt(std::vector<int>(static_cast<std::size_t>(std::max(size, 0)), 0)) {}

void TrophiesProgress::LoadTrophiesByCourt() {
  if (!trophiesByCourt) trophiesByCourt = std::vector<int>(static_cast<std::size_t>(std::max(CourtsController::courtsCount, 0)), 0);
  const std::string stored = Prefs::GetString(kTrophiesByCourtKey, kNothingStored);
  std::optional<std::vector<int>> loaded;
  if (stored != kNothingStored && !stored.empty()) {
    loaded = ParseRecords(stored);
    if (!loaded)
      engine::Debug::LogError(std::string("[COURTS] Error - The stored ") + kTrophiesByCourtKey + " \"" + stored +
                              "\" is not a list of whole numbers joined by '#'; every court starts at 0");
  }
  if (loaded)
    CourtsController::InitializeFromLoadedArray(*trophiesByCourt, *loaded, 0);
  else
    std::fill(trophiesByCourt->begin(), trophiesByCourt->end(), 0);
}

std::string TrophiesProgress::ToText() const {
  std::string text;
  if (!trophiesByCourt) return text;
  for (std::size_t i = 0; i < trophiesByCourt->size(); ++i) {
    if (i > 0) text += '#';
    text += std::to_string((*trophiesByCourt)[i]);
  }
  return text;
}

void TrophiesProgress::SaveTrophiesByCourt() const {
  if (!trophiesByCourt) return;
  Prefs::SetString(kDocument, kTrophiesByCourtKey, ToText());
  Prefs::UpdateDataToCloudDocument(kDocument);
}

int* TrophiesProgress::Court(int index, const char* operation) {
  if (trophiesByCourt && index >= 0 && static_cast<std::size_t>(index) < trophiesByCourt->size())
    return &(*trophiesByCourt)[static_cast<std::size_t>(index)];
  engine::Debug::LogError(std::string("[COURTS] Error - ") + operation + ": there is no trophy record for court index " +
                          std::to_string(index) + "; nothing changed");
  return nullptr;
}

int TrophiesProgress::IncreaseTrophyAmountWithoutTotalSum(int index, int amount, int maxAmount) {
  int* court = Court(index, "IncreaseTrophyAmountWithoutTotalSum");
  if (!court) return 0;
  const int old = *court;
  *court = Clamp(std::min<std::int64_t>(std::int64_t{old} + amount, maxAmount));
  return Clamp(std::int64_t{*court} - old);
}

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
