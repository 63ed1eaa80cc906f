#pragma once
// The player's progress: cities, daily missions, night mode, experience, skill level and high score. JSON
// under "Guest" + id + "_progress" in the document "player", uploaded.

#include <string>
#include <vector>

#include "platform/engine/time/Clock.h"

class PlayerProgressData {
 public:
  std::vector<std::string> allCities;
  std::vector<std::string> allCitiesNightMode;
  engine::Clock::TimePoint initDate{};
  std::string initDateString;
  int hoursDifferenceFromUTCTime = 0;
  int dailyMissionStatus = 0;
  int currentDailyMissionIndexForGuestUser = 0;
  std::string currentDailyMissionIndexForGuestUserWithDate;
  bool nightModeUnlocked = false;
  bool nightModeActive = false;
  int playerTotalExperience = 0;
  int prevXP = 0;
  int prevPrevXP = 0;
  int playerSkillLevel = 1;
  int highscore = 0;

  // A new player's progress, started now.
  static PlayerProgressData New();

  static std::string Key(int playerId);
  void Serialize(int playerId) const;
  void Deserialize(int playerId);
};
