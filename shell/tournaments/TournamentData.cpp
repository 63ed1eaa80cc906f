/*
 * Builds a tournament definition from JSON text and keeps the player's progress for it as a cached
 * record backed by the preference store. Code that touches the progress goes through
 * CheckIfSaveDataLoaded first, which makes sure saveData_ holds a record before it is
 * dereferenced. A win or loss changes the cached record, then SaveData writes the whole record and
 * requests the document's cloud update. The store key is tournamentID, so the id has to be set
 * before the progress is first used.
 */
#include "shell/tournaments/TournamentData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/AssetFields.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

namespace QuorvaneGames::Tournaments {

namespace {
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
}

std::optional<TournamentData> TournamentData::FromJson(const std::string& text, std::string& error) {
  const nlohmann::json data = engine::JsonText::Parse(text);
  if (data.is_discarded() || !data.is_object()) {
    error = "the text is not a JSON object";
    return std::nullopt;
  }
  TournamentData tournament;
  std::string label = "tournament";
  // The type is tested first because get<std::string> throws on a value that is not a string;
  // without a usable id the label stays plain "tournament".
  if (auto id = data.find("tournamentID"); id != data.end() && id->is_string()) label += " " + id->get<std::string>();
  const AssetFields fields(data, label);
  fields.Read("tournamentID", tournament.tournamentID);
  fields.Read("tournamentName", tournament.tournamentName);
  fields.Read("customCity", tournament.customCity);
  if (auto bots = data.find("botDifficulties"); bots != data.end() && !bots->is_null()) {
    bool whole = bots->is_array();
    std::vector<int> differences;
    // A value that is not an array is swapped for an empty one, so the loop is skipped and whole,
    // already false, leads to the error line.
    for (const nlohmann::json& difference : whole ? *bots : nlohmann::json::array()) {
      // The check is made on 64 bits before narrowing to int. One bad entry rejects the whole
      // list: [5, 2.5] keeps the default rather than [5].
      if (!difference.is_number_integer() || difference.get<std::int64_t>() < std::numeric_limits<int>::min() ||
          difference.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        whole = false;
        break;
      }
      differences.push_back(difference.get<int>());
    }
    if (whole)
      tournament.botDifficulties = std::move(differences);
    else
      engine::Debug::LogError("Asset '" + label + "': field 'botDifficulties' is not a list of whole numbers; the "
                              "default is kept");
  }
  return tournament;
}

Tournaments::TournamentSaveData& TournamentData::TournamentSaveData() {
  CheckIfSaveDataLoaded();
  return *saveData_;
}

void TournamentData::CheckIfSaveDataLoaded() {
  // The empty record has to exist before the load, since LoadSaveData leaves saveData_ alone when
  // nothing is stored.
  if (!saveData_) saveData_.emplace();
  if (!saveDataLoaded_) LoadSaveData();
}

void TournamentData::LoadSaveData() {
  const std::string stored = Prefs::GetString(tournamentID, "");
  if (stored.empty()) return;
  std::string error;
  std::optional<Tournaments::TournamentSaveData> record = Tournaments::TournamentSaveData::FromJson(stored, tournamentID, error);
  if (!record) {
    engine::Debug::LogError("The stored progress of tournament " + tournamentID + " cannot be read (" + error +
                            "); it starts as a fresh record");
    saveData_.emplace();
    // Counting the unreadable text as loaded stops later accesses from reading it again, which
    // would log again and wipe changes made to the fresh record.
    saveDataLoaded_ = true;
    return;
  }
  saveData_ = std::move(*record);
  saveDataLoaded_ = true;
}

void TournamentData::SaveData() {
  CheckIfSaveDataLoaded();
  Prefs::SetString(kDocument, tournamentID, saveData_->ToJson());
  Prefs::UpdateDataToCloudDocument(kDocument);
}

void TournamentData::WonMatch() {
  CheckIfSaveDataLoaded();
  // The load has to come before the increment, or the stored text could later replace the new
  // count.
  ++saveData_->totalWins;
  SaveData();
}

void TournamentData::LostMatch() {
  CheckIfSaveDataLoaded();
  ++saveData_->totalLoses;
  SaveData();
}

}  // namespace QuorvaneGames::Tournaments
