/*
 * Creates a new player's progress and moves progress to and from one JSON record per player. New
 * fills in the values that depend on the moment of creation; Serialize writes the fields by name,
 * and Deserialize reads the same names back. The start date is held both as a time point and as
 * text, and only the text is stored, so loading has to work the time point out again.
 */
#include "foundation/player/PlayerProgressData.h"

#include <ctime>

#include "foundation/player/PlayerRecordStore.h"
#include "foundation/values/AssetFields.h"
#include "platform/engine/text/Culture.h"

namespace {

// Gives an empty list when the field is missing or not an array, and passes over elements that are
// not texts without an error line.
std::vector<std::string> Texts(const nlohmann::json& data, const char* field) {
  std::vector<std::string> texts;
  if (!data.is_object()) return texts;
  auto found = data.find(field);
  if (found == data.end() || !found->is_array()) return texts;
  for (const auto& text : *found)
    if (text.is_string()) texts.push_back(text.get<std::string>());
  return texts;
}

// The date part of the culture's general date-time text.
std::string ShortDate(engine::Clock::TimePoint value) {
  const std::string text = engine::Culture::FormatDateTime(value);
  // Cuts at the first space: "3/5/2024 14:20" would give "3/5/2024". Without a space, find returns
  // npos and the whole text is kept.
  return text.substr(0, text.find(' '));
}

}  // namespace

PlayerProgressData PlayerProgressData::New() {
  PlayerProgressData progress;
  // The clock is read once, and the date text and the daily mission's date are derived from that
  // value, so they cannot fall on different days.
  progress.initDate = engine::Clock::UtcNow();
  progress.initDateString = engine::Culture::FormatDateTime(progress.initDate);
  progress.allCities = {"0#0_0#0_0#0"};
  progress.currentDailyMissionIndexForGuestUserWithDate = "0#" + ShortDate(progress.initDate);
  const std::time_t now = std::chrono::system_clock::to_time_t(progress.initDate);
  std::tm local{};
  std::tm utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  progress.hoursDifferenceFromUTCTime = local.tm_hour - utc.tm_hour;
  return progress;
}

// Player 7 gives "Guest7_progress".
std::string PlayerProgressData::Key(int playerId) { return "Guest" + std::to_string(playerId) + "_progress"; }

// A field added here has to be read under the same name in Deserialize, or it is lost on loading.
// The id is part of the key only and is not written into the record.
void PlayerProgressData::Serialize(int playerId) const {
  const nlohmann::json data{{"allCities", allCities},
                            {"allCitiesNightMode", allCitiesNightMode},
                            {"initDateString", initDateString},
                            {"hoursDifferenceFromUTCTime", hoursDifferenceFromUTCTime},
                            {"dailyMissionStatus", dailyMissionStatus},
                            {"currentDailyMissionIndexForGuestUser", currentDailyMissionIndexForGuestUser},
                            {"currentDailyMissionIndexForGuestUserWithDate", currentDailyMissionIndexForGuestUserWithDate},
                            {"nightModeUnlocked", nightModeUnlocked},
                            {"nightModeActive", nightModeActive},
                            {"playerTotalExperience", playerTotalExperience},
                            {"prevXP", prevXP},
                            {"prevPrevXP", prevPrevXP},
                            {"playerSkillLevel", playerSkillLevel},
                            {"highscore", highscore}};
  PlayerRecordStore::Write(Key(playerId), data, true);
}

void PlayerProgressData::Deserialize(int playerId) {
  const std::string key = Key(playerId);
  const nlohmann::json data = PlayerRecordStore::Read(key);
  // No record keeps the current progress, such as the values New has set.
  if (data.is_null()) return;
  const AssetFields fields(data, key);
  // The two city lists are replaced outright: a record without them leaves them empty, not as they
  // were.
  allCities = Texts(data, "allCities");
  allCitiesNightMode = Texts(data, "allCitiesNightMode");
  fields.Read("initDateString", initDateString);
  // Has to follow the reading of the text it parses. If the text is not a date, initDate keeps its
  // earlier value while initDateString holds what was read.
  if (auto date = engine::Culture::ParseDateTime(initDateString, engine::Culture::Current())) initDate = *date;
  fields.Read("hoursDifferenceFromUTCTime", hoursDifferenceFromUTCTime);
  fields.Read("dailyMissionStatus", dailyMissionStatus);
  fields.Read("currentDailyMissionIndexForGuestUser", currentDailyMissionIndexForGuestUser);
  fields.Read("currentDailyMissionIndexForGuestUserWithDate", currentDailyMissionIndexForGuestUserWithDate);
  fields.Read("nightModeUnlocked", nightModeUnlocked);
  fields.Read("nightModeActive", nightModeActive);
  fields.Read("playerTotalExperience", playerTotalExperience);
  fields.Read("prevXP", prevXP);
  fields.Read("prevPrevXP", prevPrevXP);
  fields.Read("playerSkillLevel", playerSkillLevel);
  fields.Read("highscore", highscore);
}
