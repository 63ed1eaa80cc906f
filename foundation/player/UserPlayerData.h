#pragma once
// The user's own record (dormant): basic info, items, progress and the competitions taken part in, the last
// stored in the document "player" as "CompetitionData": each entry the type (0 league, 1 tournament), '#' and
// the id, entries joined by '_'. Competition ids holding '#' or '_' are refused with an error line.

#include <string>
#include <vector>

#include "foundation/player/PlayerData.h"
#include "foundation/player/PlayerProgressData.h"
#include "foundation/player/PlayerRecordStore.h"

class UserPlayerData : public PlayerData {
 public:
  static constexpr const char* kDocument = PlayerRecordStore::kDocument;
  static constexpr const char* kCompetitionDataKey = "CompetitionData";

  int playerID = 0;
  PlayerProgressData progressData;
  std::vector<CompetitionInfoData> competitionInfoData;
  bool allCompetitionsLoaded = false;

  // initialise: a new user with the given id (basic info defaults, one booster ball {0, 0, "1"}, new progress).
  UserPlayerData(bool initialise, int id);

  void Load();
  void Save() const;

  void SaveCompetitionInfoData(CompetitionType type, const std::string& competitionId) override;
  void UpdateCompetitionInfoData(CompetitionType type, const std::string& competitionId, int rezDifference,
                                 int scoreInMatch) override;
  CompetitionInfoData* GetCompetitionInfoData(CompetitionType type, const std::string& competitionId) override;
  void RemoveCompetitionInfoData(CompetitionType type, const std::string& competitionId);
  int GetPlayerLevel() const override { return progressData.playerSkillLevel; }
  void UpdatePlayerBoost(float, float) override {}

  // Name, hand, money-ball position and number, to and from the global values.
  void CopyToGlobalVariables() const;
  void CopyFromGlobalVariables();

 private:
  void LoadCompetitions();
};
