/*
 * Serves each court's target values in list order and keeps track of how far each court has come.
 * FromJson turns text into gamesArray; the positions are reread from the preferences at the start
 * of GetNextGameValue and PeekNextGameValue, so a step forward lives in indexesByCourt only until
 * the next of these calls. A caller therefore takes a value with GetNextGameValue and calls
 * SaveIndex before it takes or peeks at another, or the same position is served again. A court
 * index without games yields zeros and an error line rather than an access outside the lists.
 */
#include "match/opponent/AIGamesData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"
#include "platform/engine/text/Strings.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

std::string Text(int value) { return std::to_string(value); }

// A stored position: a non-negative whole number, else nothing.
std::optional<int> ParsePosition(const std::string& entry) {
  const std::optional<int> value = engine::Strings::ParseInt(entry);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// Tests the unsigned form first because the JSON library also reports unsigned numbers as
// integers, and reading a huge one as a signed 64-bit value would wrap. 3000000000 is above the
// int maximum of 2147483647 and gives nothing; so does 3.0, which the library holds as a
// floating-point number.
std::optional<int> WholeNumber(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    return std::nullopt;
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

void NoList(const char* operation, int courtIndex, std::size_t courts) {
  engine::Debug::LogError("aiai - ERROR - " + std::string(operation) + ": no list of games for court index " +
                          Text(courtIndex) + " (courts with lists: " + std::to_string(courts) + ")");
}

}  // namespace

bool AIGamesData::HasListForCourt(int courtIndex) const {
  // The bounds are tested before the element is touched, and a negative index is turned away
  // before the cast would make it a huge unsigned number.
  return courtIndex >= 0 && static_cast<std::size_t>(courtIndex) < gamesArray.size() &&
         !gamesArray[static_cast<std::size_t>(courtIndex)].gamesArrayForCourt.empty();
}

void AIGamesData::LoadIndexesByCourt() {
  const std::string stored = Prefs::GetString(kIndexKey, kAllAtStart);
  indexesByCourt.clear();
  if (stored != kAllAtStart) {
    bool unreadable = false;
    std::size_t start = 0;
    // Each pass takes the text up to the next '#'. The last entry has none after it and ends the
    // loop, so "2#0#5" gives 2, 0 and 5.
    while (true) {
      const std::size_t hash = stored.find('#', start);
      const std::string entry = stored.substr(start, hash == std::string::npos ? std::string::npos : hash - start);
      const std::optional<int> position = ParsePosition(entry);
      if (!position) unreadable = true;
      // An unreadable entry still fills its slot, which keeps the later entries with their own
      // courts: "2#x#5" becomes 2, 0, 5, and the next SaveIndex writes that 0 to the store.
      indexesByCourt.push_back(position.value_or(0));
      if (hash == std::string::npos) break;
      start = hash + 1;
    }
    if (unreadable) {
      engine::Debug::LogError("aiai - ERROR - stored court positions \"" + stored +
                              "\" hold an entry that is not a position; that court starts at its first game");
    }
  }
  // Courts the stored text does not reach start at their first game.
  if (indexesByCourt.size() < gamesArray.size()) indexesByCourt.resize(gamesArray.size(), 0);
}

int AIGamesData::GetNextGameValue(int courtIndex) {
  LoadIndexesByCourt();
  if (!HasListForCourt(courtIndex)) {
    NoList("GetNextGameValue", courtIndex, gamesArray.size());
    return 0;
  }
  const std::vector<int>& games = gamesArray[static_cast<std::size_t>(courtIndex)].gamesArrayForCourt;
  // A reference, so the step below changes indexesByCourt itself, where SaveIndex picks it up. The
  // element exists because LoadIndexesByCourt makes the vector at least as long as gamesArray.
  int& position = indexesByCourt[static_cast<std::size_t>(courtIndex)];
  const int count = static_cast<int>(games.size());
  // A stored position can lie past the end when the list is now shorter than when it was saved:
  // position 5 in a list of 3 starts over at 0.
  if (position >= count) position = 0;
  const int value = games[static_cast<std::size_t>(position)];
  const int used = position;
  // In a list of 3, position 1 moves to 2 and position 2 returns to 0. The count cannot be 0 here,
  // since HasListForCourt turned empty lists away.
  position = (position + 1) % count;
  const int modifier = GlobalVariables::cpuBoosterDifficultyModifier;
  engine::Debug::Log("aiai - court index: " + Text(courtIndex) + ", index: " + Text(used) + ", value: " + Text(value) +
                     ", next index: " + Text(position) + ", booster modifier: " + Text(modifier));
  return value + modifier;
}

int AIGamesData::PeekNextGameValue(int courtIndex) {
  LoadIndexesByCourt();
  if (!HasListForCourt(courtIndex)) {
    NoList("PeekNextGameValue", courtIndex, gamesArray.size());
    return 0;
  }
  const std::vector<int>& games = gamesArray[static_cast<std::size_t>(courtIndex)].gamesArrayForCourt;
  const int position = indexesByCourt[static_cast<std::size_t>(courtIndex)];
  // A position past the end reads the first value, matching the reset to 0 in GetNextGameValue,
  // but the position itself stays unchanged and is logged as stored.
  const int value = position < static_cast<int>(games.size()) ? games[static_cast<std::size_t>(position)] : games.front();
  engine::Debug::Log("aiai - peek court index: " + Text(courtIndex) + ", index: " + Text(position) +
                     ", value: " + Text(value));
  return value;
}

void AIGamesData::SaveIndex() {
  if (indexesByCourt.empty()) {
    // Nothing was loaded: writing now would wipe the stored progress of every court.
    engine::Debug::LogError("aiai - ERROR - SaveIndex: no court positions were loaded; the stored ones are kept");
    return;
  }
  std::string text;
  // Writes the whole vector, not just the courts in gamesArray, so positions stored for courts
  // beyond the current lists survive the rewrite.
  for (std::size_t i = 0; i < indexesByCourt.size(); ++i) {
    if (i > 0) text += '#';
    text += Text(indexesByCourt[i]);
  }
  Prefs::SetString(kIndexDocument, kIndexKey, text);
  Prefs::UpdateDataToCloudDocument(kIndexDocument);
  engine::Debug::Log("Document GLOBAL 1");
}

void AIGamesData::FindMinAndMaxValueInCourtArray(int courtIndex, int& minValue, int& maxValue) {
  if (!HasListForCourt(courtIndex)) {
    NoList("FindMinAndMaxValueInCourtArray", courtIndex, gamesArray.size());
    minValue = 0;
    maxValue = 0;
    return;
  }
  const std::vector<int>& games = gamesArray[static_cast<std::size_t>(courtIndex)].gamesArrayForCourt;
  // The list has at least one value here; on an empty one both iterators would be the end and
  // could not be dereferenced.
  const auto [smallest, largest] = std::minmax_element(games.begin(), games.end());
  minValue = *smallest;
  maxValue = *largest;
}

std::optional<AIGamesData> AIGamesData::FromJson(const std::string& jsonText, std::string& error) {
  const nlohmann::json data = engine::JsonText::Parse(jsonText);
  if (data.is_discarded()) {
    error = "the text is not JSON";
    return std::nullopt;
  }
  // For anything but an object the iterator is only a placeholder. The test below checks is_object
  // first, so it is never dereferenced in that case.
  const auto list = data.is_object() ? data.find("gamesArray") : data.end();
  if (!data.is_object() || list == data.end() || !list->is_array()) {
    error = "\"gamesArray\" is not a list of courts";
    return std::nullopt;
  }
  AIGamesData result;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    CourtIndexWithArray court;
    const std::string where = "[COURTS] Error - court " + std::to_string(i);
    if (!entry.is_object()) {
      engine::Debug::LogError(where + " is not an object; it has no games");
      // The empty court holds the place, because courts are selected by index: if entry 1 is
      // unreadable, entry 2 must still be court 2.
      result.gamesArray.push_back(std::move(court));
      continue;
    }
    const auto name = entry.find("courtName");
    if (name != entry.end() && name->is_string()) court.courtName = name->get<std::string>();
    const auto games = entry.find("gamesArrayForCourt");
    if (games == entry.end() || !games->is_array()) {
      engine::Debug::LogError(where + " (\"" + court.courtName + "\") has no list \"gamesArrayForCourt\"");
    } else {
      for (const nlohmann::json& value : *games) {
        // A value that is left out shortens the list and moves the later ones up: -3, 1.5, 2
        // becomes -3, 2, with 2 at position 1.
        if (const std::optional<int> number = WholeNumber(value)) {
          court.gamesArrayForCourt.push_back(*number);
        } else {
          engine::Debug::LogError(where + " (\"" + court.courtName + "\"): the value " + value.dump() +
                                  " is not a whole number; it is left out");
        }
      }
    }
    result.gamesArray.push_back(std::move(court));
  }
  return result;
}
