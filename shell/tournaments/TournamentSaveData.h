#pragma once
// The player's progress in one tournament, stored as JSON text in document "tournaments" under the tournament's
// id: {"paidEntryTicket":false,"enrolledTimes":0,"totalWins":0,"totalLoses":0,"claimedRewardsIndexes":[]}.

#include <optional>
#include <string>
#include <vector>

namespace QuorvaneGames::Tournaments {

struct TournamentSaveData {
  bool paidEntryTicket = false;
  int enrolledTimes = 0;  // tickets bought over all runs
  int totalWins = 0;      // wins in the current run
  int totalLoses = 0;     // losses in the current run
  std::vector<int> claimedRewardsIndexes;

  std::string ToJson() const;
  // Reads a stored record: nothing (reason in error) when the text is not a JSON object; a member of the wrong
  // type keeps its default with an error line.
  static std::optional<TournamentSaveData> FromJson(const std::string& text, const std::string& tournamentID,
                                                    std::string& error);
};

}  // namespace QuorvaneGames::Tournaments
