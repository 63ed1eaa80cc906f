#pragma once
// What a match's opponent plans from a row of its difficulty table, drawn once at the match's set-up: the points
// it should score (from the row's first range) and the shots it takes, then handed to its launcher's hit-miss
// record and to its shooter's pacing (the opponent shoots with the left hand).

#include <string>

#include "match/opponent/CPUDifficulty.h"

class BallLauncherCPU;
class CPUDifficultyData;
class PlayerControllerCPU;

struct OpponentMatchPlan {
  // The row; the row's defaults when the table has none for the difficulty (`found` false).
  CPUDifficulty record;
  bool found = false;
  int points = 0;
  int shots = 0;

  // Draws the points, then the shots (both bounds included).
  static OpponentMatchPlan Draw(const CPUDifficultyData* data, int difficulty);
  void Apply(BallLauncherCPU* launcher, PlayerControllerCPU& opponent) const;

  // A skill value typed into a development panel: a whole number from 0 to 50 (anything else reads as 0).
  static int DevelopmentSkill(const std::string& text);
};
