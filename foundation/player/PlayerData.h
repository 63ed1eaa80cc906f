#pragma once
// The player records' common shape: basic info and items, and the competition operations a concrete record
// answers. The records are dormant: the versus match derives an opponent record from it and never reads it,
// and nothing calls the user record.

#include <string>

#include "foundation/player/CompetitionInfoData.h"
#include "foundation/player/PlayerBasicInfoData.h"
#include "foundation/player/PlayerItemsData.h"

class PlayerData {
 public:
  virtual ~PlayerData() = default;

  PlayerBasicInfoData basicInfoData;
  PlayerItemsData itemsData;

  virtual void SaveCompetitionInfoData(CompetitionType type, const std::string& competitionId) = 0;
  virtual void UpdateCompetitionInfoData(CompetitionType type, const std::string& competitionId, int rezDifference,
                                         int scoreInMatch) = 0;
  // The record of the competition, or null.
  virtual CompetitionInfoData* GetCompetitionInfoData(CompetitionType type, const std::string& competitionId) = 0;
  virtual int GetPlayerLevel() const = 0;
  virtual void UpdatePlayerBoost(float accuracyBoost, float speedBoost) = 0;
};
