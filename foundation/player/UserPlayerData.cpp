/*
 * Gathers the user's record from parts that load and save themselves, and keeps the competition
 * list twice: in memory and as one joined string in the prefs store. Adding and removing read the
 * stored string afresh and rewrite it at once, which is why Save leaves the competitions out.
 * Match results live only in the memory list, so reloading the competitions drops them.
 */
#include "foundation/player/UserPlayerData.h"

#include <algorithm>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

namespace {

std::string Entry(CompetitionType type, const std::string& competitionId) {
  return std::to_string(static_cast<int>(type)) + "#" + competitionId;
}

// Empty parts are dropped: "0#a__1#b" gives "0#a" and "1#b", and an empty text gives an empty
// list. After the last part start is text.size() + 1, which ends the loop.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('_', start), text.size());
    if (end > start) entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::string Join(const std::vector<std::string>& entries) {
  std::string text;
  for (const auto& entry : entries) text += (text.empty() ? "" : "_") + entry;
  return text;
}

// '_' ends an entry and '#' ends the type, so an id "a_b" stored as "0#a_b" would come back as the
// entries "0#a" and "b".
bool UsableId(const std::string& competitionId) {
  if (!competitionId.empty() && competitionId.find_first_of("#_") == std::string::npos) return true;
  engine::Debug::LogError("UserPlayerData: competition id \"" + competitionId +
                          "\" refused: it must be non-empty without '#' or '_'");
  return false;
}

}  // namespace

UserPlayerData::UserPlayerData(bool initialise, int id) : playerID(id) {
  // Without initialise only the id is set, and the other members keep their own defaults until
  // Load fills them.
  if (!initialise) return;
  basicInfoData = PlayerBasicInfoData(id, "Player", 0, 5, 1, "Team Name", 0.f, 0.f);
  itemsData.boosterBallList = {{0, 0, "1"}};
  progressData = PlayerProgressData::New();
}

void UserPlayerData::Load() {
  basicInfoData.Deserialize(playerID);
  itemsData.Deserialize(playerID);
  progressData.Deserialize(playerID);
  LoadCompetitions();
}

void UserPlayerData::Save() const {
  basicInfoData.Serialize();
  itemsData.Serialize(playerID);
  progressData.Serialize(playerID);
}

void UserPlayerData::LoadCompetitions() {
  // Clearing first keeps a second load from listing every competition twice.
  competitionInfoData.clear();
  for (const std::string& entry : Entries(QuorvaneGamesCloudPrefs::GetString(kCompetitionDataKey))) {
    const std::size_t hash = entry.find('#');
    const std::string type = entry.substr(0, hash);
    // Without a '#' the type is the whole entry, so a bare "0" would pass the type test. Testing
    // for npos first also keeps hash + 1 from wrapping round to 0.
    if (hash == std::string::npos || (type != "0" && type != "1") || hash + 1 >= entry.size()) {
      engine::Debug::LogError("UserPlayerData: skipped the competition entry \"" + entry + "\"");
      continue;
    }
    competitionInfoData.push_back({type == "0" ? CompetitionType::League : CompetitionType::Tournament,
                                   entry.substr(hash + 1)});
  }
  allCompetitionsLoaded = true;
}

void UserPlayerData::SaveCompetitionInfoData(CompetitionType type, const std::string& competitionId) {
  if (!UsableId(competitionId)) return;
  std::vector<std::string> entries = Entries(QuorvaneGamesCloudPrefs::GetString(kCompetitionDataKey));
  const std::string entry = Entry(type, competitionId);
  // An entry that is already stored ends the call here, with no write and no upload.
  if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
  entries.push_back(entry);
  QuorvaneGamesCloudPrefs::SetString(kDocument, kCompetitionDataKey, Join(entries));
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
  // A record already in memory is kept, together with its match results.
  if (!GetCompetitionInfoData(type, competitionId)) competitionInfoData.push_back({type, competitionId});
}

void UserPlayerData::RemoveCompetitionInfoData(CompetitionType type, const std::string& competitionId) {
  std::vector<std::string> entries = Entries(QuorvaneGamesCloudPrefs::GetString(kCompetitionDataKey));
  const auto removed = std::erase(entries, Entry(type, competitionId));
  // The memory record goes even when the store held no such entry; the return below then only
  // spares the store a write.
  std::erase_if(competitionInfoData, [&](const CompetitionInfoData& record) {
    return record.type == type && record.competitionId == competitionId;
  });
  if (removed == 0) return;
  if (entries.empty())
    QuorvaneGamesCloudPrefs::DeleteKey(kDocument, kCompetitionDataKey);
  else
    QuorvaneGamesCloudPrefs::SetString(kDocument, kCompetitionDataKey, Join(entries));
}

void UserPlayerData::UpdateCompetitionInfoData(CompetitionType type, const std::string& competitionId,
                                               int rezDifference, int scoreInMatch) {
  // An unknown competition is ignored, and the results are set in memory only.
  if (CompetitionInfoData* record = GetCompetitionInfoData(type, competitionId)) {
    record->rezDifference = rezDifference;
    record->scoreInMatch = scoreInMatch;
  }
}

// The pointer leads into the vector, so adding, removing or reloading competitions can make it
// invalid. Use it at once and don't keep it.
CompetitionInfoData* UserPlayerData::GetCompetitionInfoData(CompetitionType type, const std::string& competitionId) {
  auto found = std::find_if(competitionInfoData.begin(), competitionInfoData.end(), [&](const CompetitionInfoData& r) {
    return r.type == type && r.competitionId == competitionId;
  });
  return found == competitionInfoData.end() ? nullptr : &*found;
}

void UserPlayerData::CopyToGlobalVariables() const {
  GlobalVariables::playerName = basicInfoData.playerName;
  GlobalVariables::preferredHand = basicInfoData.preferredHand;
  GlobalVariables::moneyballsPosition = basicInfoData.moneyballsPosition;
  GlobalVariables::playerNumber = basicInfoData.playerNumber;
}

void UserPlayerData::CopyFromGlobalVariables() {
  basicInfoData.playerName = GlobalVariables::playerName;
  basicInfoData.preferredHand = GlobalVariables::preferredHand;
  basicInfoData.moneyballsPosition = GlobalVariables::moneyballsPosition;
  basicInfoData.playerNumber = GlobalVariables::playerNumber;
}
