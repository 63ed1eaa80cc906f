#pragma once
// One competition the player takes part in, as the dormant user record keeps it: a league (0) or a
// tournament (1) by id, with the last match's result.

#include <string>

enum class CompetitionType { League = 0, Tournament = 1 };

struct CompetitionInfoData {
  CompetitionType type = CompetitionType::League;
  std::string competitionId;
  int rezDifference = 0;
  int scoreInMatch = 0;
};
