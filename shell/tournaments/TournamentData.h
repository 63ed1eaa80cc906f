#pragma once
// One tournament as defined in the cloud, with the player's progress in it. The progress is read from the store
// on first use (document "tournaments", key = tournamentID) and written back, with an upload, at each change.
//
//   auto& tournament = *TournamentsController::currentlySelectedTournament;
//   int k = tournament.TournamentSaveData().totalWins + tournament.TournamentSaveData().totalLoses;
//   tournament.WonMatch();

#include <optional>
#include <string>
#include <vector>

#include "shell/tournaments/TournamentSaveData.h"

namespace QuorvaneGames::Tournaments {

class TournamentData {
 public:
  static constexpr const char* kDocument = "tournaments";

  std::string tournamentID;
  std::string tournamentName;
  std::string customCity = "City1New";  // the first run of digits is the city number
  std::vector<int> botDifficulties;     // target score difference per match, used cyclically

  // The tournament record from its cloud text (the members above; others are not read here). Nothing, with the
  // reason in error, when the text is not a JSON object; a member of the wrong type keeps its default with an
  // error line.
  static std::optional<TournamentData> FromJson(const std::string& text, std::string& error);

  // The progress record, loaded first when needed. Callers may change it and then call SaveData.
  Tournaments::TournamentSaveData& TournamentSaveData();
  // Creates an empty record when there is none, and reads the stored one while none was read yet.
  void CheckIfSaveDataLoaded();
  // Reads the stored record. A stored text replaces the cached record; an empty one changes nothing (the next
  // access reads again); a stored text that is not a record is reported once and read as an empty record
  // (the next save replaces it).
  void LoadSaveData();
  // Stores the record under ("tournaments", tournamentID) and uploads the document.
  void SaveData();
  void WonMatch();
  void LostMatch();

  bool saveDataLoaded() const { return saveDataLoaded_; }

 private:
  std::optional<Tournaments::TournamentSaveData> saveData_;
  bool saveDataLoaded_ = false;
};

}  // namespace QuorvaneGames::Tournaments
