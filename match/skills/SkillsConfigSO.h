#pragma once
// The skill tier tables: they turn a skill total into the match parameters of the shooters (stamina bar, running
// speed, accuracy row, luck-shot rules) and the coin bonus of loot boxes.
//
// Every lookup takes a skill level, the caller's total cut toward zero (LevelOf), and uses the first row, in list
// order, whose range holds the level (both ends inclusive); overlapping rows resolve to the earlier one. A level
// that no row holds gets the defaults written by each lookup, with an error line, and the match goes on.
// The tier labels of the rows are for the designers; no lookup reads them.
//
// Authored data (content/assets/SkillsConfigSO.json):
//   {"staminaConfig":  [{"tier": "Tier 1", "tierValue": 1, "skillRanges": {"skillMinValue": 0, "skillMaxValue": 9},
//                        "maxProgressBarValue": 60, "staminaToReduceAfterShot": 5}, ...],
//    "speedConfig":    [{..., "minSpeedAnimatorValue": 0.5, "maxSpeedAnimatorValue": 0.9}, ...],
//    "accuracyConfig": [{..., "refLevelFromScoreChances": 1}, ...],
//    "luckConfig":     [{..., "maxShotsInSession": 1, "chancePercent": 10, "cooldownBetweenTwoLuckShots": 8}, ...],
//    "coolnessConfig": [{..., "boostPercent": 0}, ...]}
// A row that is not an object or has no usable range (both ends whole numbers, min <= max) is left out with an
// error line; a field of the wrong type keeps its default with an error line. The speed list must not be empty:
// the absolute speeds read its first and last rows (an empty one is reported and they stay 0.5 and 1).

#include <string>
#include <vector>

#include "platform/engine/objects/DataAsset.h"

class SkillsConfigSO : public engine::DataAsset {
 public:
  struct SkillRange {
    int skillMinValue = 0;
    int skillMaxValue = 0;

    bool Contains(int level) const { return skillMinValue <= level && level <= skillMaxValue; }
  };

  struct IndividualSkillConfig {
    std::string tier;
    int tierValue = 0;
    SkillRange skillRanges;
  };

  struct StaminaConfig : IndividualSkillConfig {
    int maxProgressBarValue = 0;
    int staminaToReduceAfterShot = 5;
  };

  struct SpeedConfig : IndividualSkillConfig {
    float maxSpeedAnimatorValue = 0.f;
    float minSpeedAnimatorValue = 0.f;
  };

  struct AccuracyConfig : IndividualSkillConfig {
    int refLevelFromScoreChances = 1;  // 1-based row of the accuracy table
  };

  struct LuckConfig : IndividualSkillConfig {
    int maxShotsInSession = 0;
    int chancePercent = 0;
    int cooldownBetweenTwoLuckShots = 0;
  };

  struct CoolnessConfig : IndividualSkillConfig {
    float boostPercent = 0.f;
  };

  // What a level that no row holds gets.
  static constexpr int kDefaultStaminaProgressBarValue = 70;
  static constexpr int kDefaultStaminaReduceAmount = 5;
  static constexpr float kDefaultAnimatorMinValue = 0.5f;
  static constexpr float kDefaultAnimatorMaxValue = 1.f;
  static constexpr int kDefaultAccuracyRefValue = 1;
  static constexpr int kDefaultLuckMaxShotsInSession = 1;
  static constexpr int kDefaultLuckChancePercent = 30;
  static constexpr int kDefaultLuckCooldownBetweenTwoLuckShots = 6;
  static constexpr float kDefaultCoolnessBoostPercent = 1.f;

  std::vector<StaminaConfig> staminaConfig;
  std::vector<SpeedConfig> speedConfig;
  std::vector<AccuracyConfig> accuracyConfig;
  std::vector<LuckConfig> luckConfig;
  std::vector<CoolnessConfig> coolnessConfig;

  // The level of a total: cut toward zero (7.9 is 7, -0.5 is 0), kept within the int range, 0 for NaN.
  static int LevelOf(float total);

  void GetStaminaProgressBarValues(int level, int& staminaProgressBarValue, int& staminaReduceAmount) const;
  void GetSpeedAnimatorValues(int level, float& animatorMinValue, float& animatorMaxValue) const;
  int GetAccuracyRefValueForScoreChances(int level) const;
  void GetLuckConfigParams(int level, int& maxShotsInSession, int& chancePercent,
                           int& cooldownBetweenTwoLuckShots) const;
  float GetCoolnessBoostPercentValue(int level) const;

  // The last speed row's maximum and the first speed row's minimum (1 and 0.5 while the list is empty).
  float GetAbsoluteMaxSpeed() const;
  float GetAbsoluteMinSpeed() const;

  void Load(const nlohmann::json& data) override;
};
