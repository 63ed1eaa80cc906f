/*
 * Checks how SkillsConfigSO turns a skill level into gameplay values through tables of level
 * ranges, both for tables built in memory and for tables read from JSON. AddRow puts one range
 * into all five tables with the values of RowAnswers, Ask runs the five lookups for a level, and
 * the resulting Answers is compared whole with a row's values or with kDefaults. A lookup that
 * finds no row also writes an error line, so the captured log is part of the expected result and
 * lines left by an earlier lookup would spoil a later check. The last test examines the shipped
 * asset for complete coverage of the levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "match/skills/SkillsConfigSO.h"
#include "platform/engine/objects/Assets.h"
#include "tests/support/EngineTest.h"

namespace {

using Skills = SkillsConfigSO;

// What the five lookups answer for one level, flattened so that one table covers every kind.
struct Answers {
  // RowAnswers, kDefaults and the JSON test fill this struct by position, so reordering the fields
  // would silently assign their numbers to the wrong lookups.
  int staminaBar = 0, staminaReduce = 0;
  float speedMin = 0, speedMax = 0;
  int accuracyRef = 0;
  int luckShots = 0, luckChance = 0, luckCooldown = 0;
  float coolnessBoost = 0;
  // Floats are compared exactly here. That works because a lookup is expected to hand back the
  // stored value unchanged, with no arithmetic on the way.
  bool operator==(const Answers&) const = default;
};

// The order of the calls matters: on a level without a row each lookup logs its own line, and
// NoConfigLinesFor expects them as stamina, speed, accuracy, luck, coolness.
Answers Ask(const Skills& config, int level) {
  Answers a;
  config.GetStaminaProgressBarValues(level, a.staminaBar, a.staminaReduce);
  config.GetSpeedAnimatorValues(level, a.speedMin, a.speedMax);
  a.accuracyRef = config.GetAccuracyRefValueForScoreChances(level);
  config.GetLuckConfigParams(level, a.luckShots, a.luckChance, a.luckCooldown);
  a.coolnessBoost = config.GetCoolnessBoostPercentValue(level);
  return a;
}

// The values every kind's row number n carries in the fixture below.
Answers RowAnswers(int n) {
  // Row 2, for example, carries 102, 12, 0.2, 3, 22, 2, 32, 42 and 5. The values differ from field
  // to field and from row to row, so a swapped output parameter or a wrong row shows up in the
  // comparison.
  return {100 + n, 10 + n, 0.1f * static_cast<float>(n), 1.f + static_cast<float>(n), 20 + n, n, 30 + n, 40 + n,
          2.5f * static_cast<float>(n)};
}

// In field order: bar 70 and drain 5, speeds 0.5 to 1, accuracy reference 1, then 1 lucky shot at
// 30 percent with a cooldown of 6, and a coolness boost of 1.
const Answers kDefaults{70, 5, 0.5f, 1.f, 1, 1, 30, 6, 1.f};

// Writes straight into the public tables, so none of the checks made by Load apply. Rows keep the
// order of the calls, which decides the winner where ranges overlap.
void AddRow(Skills& config, int n, int min, int max) {
  const Answers v = RowAnswers(n);
  const Skills::SkillRange range{min, max};
  Skills::StaminaConfig stamina;
  stamina.skillRanges = range;
  stamina.maxProgressBarValue = v.staminaBar;
  stamina.staminaToReduceAfterShot = v.staminaReduce;
  config.staminaConfig.push_back(stamina);
  Skills::SpeedConfig speed;
  speed.skillRanges = range;
  speed.minSpeedAnimatorValue = v.speedMin;
  speed.maxSpeedAnimatorValue = v.speedMax;
  config.speedConfig.push_back(speed);
  Skills::AccuracyConfig accuracy;
  accuracy.skillRanges = range;
  accuracy.refLevelFromScoreChances = v.accuracyRef;
  config.accuracyConfig.push_back(accuracy);
  Skills::LuckConfig luck;
  luck.skillRanges = range;
  luck.maxShotsInSession = v.luckShots;
  luck.chancePercent = v.luckChance;
  luck.cooldownBetweenTwoLuckShots = v.luckCooldown;
  config.luckConfig.push_back(luck);
  Skills::CoolnessConfig coolness;
  coolness.skillRanges = range;
  coolness.boostPercent = v.coolnessBoost;
  config.coolnessConfig.push_back(coolness);
}

// Listed in the order in which Ask calls the lookups, since the logs are compared as ordered
// lists.
const std::vector<std::string> kNoConfigLines{
    "[SKILLS CONFIG] Error - No config for stamina level: ", "[SKILLS CONFIG] Error - No config for speed level: ",
    "[SKILLS CONFIG] Error - No config for accuracy level: ", "[SKILLS CONFIG] Error - No config for luck level: ",
    "[SKILLS CONFIG] Error - No config for coolness level: "};

std::vector<std::string> NoConfigLinesFor(int level) {
  std::vector<std::string> lines;
  for (const std::string& start : kNoConfigLines) lines.push_back(start + std::to_string(level));
  return lines;
}

class SkillsConfigTest : public rackshot::testing::EngineTest {
 protected:
  // The asset store takes ownership of the config and the caller gets a plain pointer to it. The
  // name given here is the one that the expected load messages quote. JSON text that does not
  // parse throws before Load is reached.
  Skills* LoadConfig(const std::string& json) {
    auto* config = engine::Assets::Add("SkillsUnderTest", std::make_unique<Skills>());
    config->Load(nlohmann::json::parse(json));
    return config;
  }
};

// Both ends of a range belong to it: level 9 still takes row 1 and level 10 already takes row 2.
// Level 15 lies in rows 2 and 3 and must take row 2, while 20 is the first level that only row 3
// holds.
TEST_F(SkillsConfigTest, EveryKindTakesTheFirstRowThatHoldsTheLevelOrTheDefaultsWithAnErrorLine) {
  // Row 3 overlaps the end of row 2 and is shadowed there; nothing holds 31 and above or negative levels.
  Skills config;
  AddRow(config, 1, 0, 9);
  AddRow(config, 2, 10, 19);
  AddRow(config, 3, 15, 30);
  const struct {
    int level;
    int row;  // 0: no row
  } cases[] = {{0, 1},  {4, 1},  {9, 1},  {10, 2},  {15, 2}, {19, 2},
               {20, 3}, {30, 3}, {31, 0}, {-1, 0}, {std::numeric_limits<int>::min(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Without this, the five lines of one missed level would still be there when the next case
    // compares the whole log.
    log().Clear();
    const Answers answers = Ask(config, c.level);
    if (c.row == 0) {
      EXPECT_EQ(answers, kDefaults);
      EXPECT_EQ(log().errors(), NoConfigLinesFor(c.level));
    } else {
      EXPECT_EQ(answers, RowAnswers(c.row));
      EXPECT_TRUE(log().errors().empty());
    }
  }
}

TEST_F(SkillsConfigTest, EmptyTablesAnswerTheDefaults) {
  const Skills config;
  EXPECT_EQ(Ask(config, 0), kDefaults);
  EXPECT_EQ(log().errors(), NoConfigLinesFor(0));
  // Read after the log comparison, so whatever these two getters might log has no part in the
  // expected lines.
  EXPECT_FLOAT_EQ(config.GetAbsoluteMinSpeed(), 0.5f);
  EXPECT_FLOAT_EQ(config.GetAbsoluteMaxSpeed(), 1.f);
}

TEST_F(SkillsConfigTest, AbsoluteSpeedsAreTheFirstRowsMinimumAndTheLastRowsMaximum) {
  // Whatever the other rows hold, even wider values.
  Skills config;
  AddRow(config, 1, 0, 9);
  AddRow(config, 2, 10, 19);
  // The smallest minimum over both rows is now 0.2 and the largest maximum is 3, yet the answers
  // must be 0.7 from the first row and 1.2 from the last. A search for the extremes would fail
  // here.
  config.speedConfig[0].minSpeedAnimatorValue = 0.7f;
  config.speedConfig[0].maxSpeedAnimatorValue = 3.f;
  config.speedConfig[1].minSpeedAnimatorValue = 0.2f;
  config.speedConfig[1].maxSpeedAnimatorValue = 1.2f;
  EXPECT_FLOAT_EQ(config.GetAbsoluteMinSpeed(), 0.7f);
  EXPECT_FLOAT_EQ(config.GetAbsoluteMaxSpeed(), 1.2f);
}

// Cutting differs from rounding down for negative totals: -7.9 gives -7, not -8. NaN and values
// beyond the int range need handling of their own, because converting them directly to int is
// undefined in C++; they are expected to give 0 and the nearest int limit.
TEST_F(SkillsConfigTest, LevelOfCutsTheTotalTowardZero) {
  const struct {
    float total;
    int level;
  } cases[] = {{7.9f, 7},
               {7.f, 7},
               {0.f, 0},
               {-0.5f, 0},
               {-7.9f, -7},
               {std::nanf(""), 0},
               {1e20f, std::numeric_limits<int>::max()},
               {-1e20f, std::numeric_limits<int>::min()}};
  for (const auto& c : cases) EXPECT_EQ(Skills::LevelOf(c.total), c.level) << c.total;
}

TEST_F(SkillsConfigTest, NegativeTotalFallsToTheDefaultsUnlessARowCoversIt) {
  Skills config;
  AddRow(config, 1, 0, 9);
  // -3.5 is cut to -3, which is why the error lines below name level -3.
  const int level = Skills::LevelOf(-3.5f);
  EXPECT_EQ(Ask(config, level), kDefaults);
  EXPECT_EQ(log().errors(), NoConfigLinesFor(-3));

  // The new row stands behind the 0 to 9 row although its levels are lower. The lookup must
  // therefore not depend on the rows being sorted.
  AddRow(config, 2, -10, -1);
  log().Clear();
  EXPECT_EQ(Ask(config, level), RowAnswers(2));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(SkillsConfigTest, LoadReadsEveryFieldOfEveryKind) {
  const Skills* config = LoadConfig(R"({
    "staminaConfig": [{"tier": "Rookie", "tierValue": 1, "skillRanges": {"skillMinValue": 0, "skillMaxValue": 9},
                       "maxProgressBarValue": 64},
                      {"tier": "Pro", "tierValue": 2, "skillRanges": {"skillMinValue": 10, "skillMaxValue": 99},
                       "maxProgressBarValue": 96, "staminaToReduceAfterShot": 4}],
    "speedConfig": [{"skillRanges": {"skillMinValue": 0, "skillMaxValue": 99},
                     "minSpeedAnimatorValue": 0.6, "maxSpeedAnimatorValue": 1.25}],
    "accuracyConfig": [{"skillRanges": {"skillMinValue": 0, "skillMaxValue": 99}, "refLevelFromScoreChances": 4}],
    "luckConfig": [{"skillRanges": {"skillMinValue": 0, "skillMaxValue": 99},
                    "maxShotsInSession": 3, "chancePercent": 25, "cooldownBetweenTwoLuckShots": 5}],
    "coolnessConfig": [{"skillRanges": {"skillMinValue": 0, "skillMaxValue": 99}, "boostPercent": 12.5}]
  })");
  EXPECT_TRUE(log().errors().empty());
  ASSERT_EQ(config->staminaConfig.size(), 2u);
  EXPECT_EQ(config->staminaConfig[0].tier, "Rookie");
  EXPECT_EQ(config->staminaConfig[1].tierValue, 2);
  // Level 5 falls in the first stamina row, which gives a bar of 64 but no
  // staminaToReduceAfterShot.
  EXPECT_EQ(Ask(*config, 5), (Answers{64, 5, 0.6f, 1.25f, 4, 3, 25, 5, 12.5f}));  // the drain defaults to 5
  // Level 99 is the inclusive upper end of the second stamina row, so its own bar and drain
  // replace the 64 and 5 of the first.
  EXPECT_EQ(Ask(*config, 99).staminaBar, 96);
  EXPECT_EQ(Ask(*config, 99).staminaReduce, 4);
  EXPECT_FLOAT_EQ(config->GetAbsoluteMinSpeed(), 0.6f);
  EXPECT_FLOAT_EQ(config->GetAbsoluteMaxSpeed(), 1.25f);
}

TEST_F(SkillsConfigTest, LoadLeavesOutRowsWithoutAUsableRangeAndKeepsTheRest) {
  // Only the last of the six stamina rows has a usable range. Before it come a bare number, a row
  // without a range, a range with min above max, a fractional bound, and a bound of 2^64 - 1 that
  // does not fit an int.
  const Skills* config = LoadConfig(R"({
    "staminaConfig": [7,
                      {"tier": "No range", "maxProgressBarValue": 50},
                      {"skillRanges": {"skillMinValue": 5, "skillMaxValue": 1}, "maxProgressBarValue": 51},
                      {"skillRanges": {"skillMinValue": 0.5, "skillMaxValue": 9}, "maxProgressBarValue": 52},
                      {"skillRanges": {"skillMinValue": 0, "skillMaxValue": 18446744073709551615},
                       "maxProgressBarValue": 53},
                      {"tier": 3, "skillRanges": {"skillMinValue": 0, "skillMaxValue": 9},
                       "maxProgressBarValue": "big", "staminaToReduceAfterShot": 6}],
    "speedConfig": [{"skillRanges": {"skillMinValue": 0, "skillMaxValue": 9}}],
    "coolnessConfig": {"boostPercent": 3}
  })");
  // The surviving row moves up to index 0, while the messages below still call it row 5, its place
  // in the JSON list.
  ASSERT_EQ(config->staminaConfig.size(), 1u);
  // This 0 is the field's own default. It is not the 70 that a lookup answers when no row holds
  // the level.
  EXPECT_EQ(config->staminaConfig[0].maxProgressBarValue, 0);  // wrong type: the default stays
  EXPECT_EQ(config->staminaConfig[0].staminaToReduceAfterShot, 6);
  EXPECT_TRUE(config->staminaConfig[0].tier.empty());
  EXPECT_TRUE(config->coolnessConfig.empty());
  // Fields of the wrong type are reported, but absent ones are not: the speed row lacks both of
  // its speeds and the accuracy and luck lists are missing, and none of that adds a line.
  const std::vector<std::string> expected{
      "Asset 'SkillsUnderTest': staminaConfig row 0 is not an object; it is left out",
      "Asset 'SkillsUnderTest': staminaConfig row 1 has no usable \"skillRanges\" (whole numbers, min <= max); it "
      "is left out",
      "Asset 'SkillsUnderTest': staminaConfig row 2 has no usable \"skillRanges\" (whole numbers, min <= max); it "
      "is left out",
      "Asset 'SkillsUnderTest': staminaConfig row 3 has no usable \"skillRanges\" (whole numbers, min <= max); it "
      "is left out",
      "Asset 'SkillsUnderTest': staminaConfig row 4 has no usable \"skillRanges\" (whole numbers, min <= max); it "
      "is left out",
      "Asset 'SkillsUnderTest': staminaConfig row 5: field 'tier' is not a text; the default is kept",
      "Asset 'SkillsUnderTest': field 'maxProgressBarValue' is not a whole number within range; the default is kept",
      "Asset 'SkillsUnderTest': \"coolnessConfig\" is not a list of rows"};
  EXPECT_EQ(log().errors(), expected);
}

TEST_F(SkillsConfigTest, AnEmptySpeedListIsReportedAndTheAbsoluteSpeedsStayAtTheirDefaults) {
  // A speed list that is present but empty and one that is absent must give the same single
  // message. The empty stamina list in the second text adds none.
  for (const char* json : {R"({"speedConfig": []})", R"({"staminaConfig": []})"}) {
    SCOPED_TRACE(json);
    log().Clear();
    const Skills* config = LoadConfig(json);
    EXPECT_EQ(log().errors(), std::vector<std::string>{"Asset 'SkillsUnderTest': the speed list is empty; the "
                                                       "absolute speeds stay 0.5 and 1"});
    EXPECT_FLOAT_EQ(config->GetAbsoluteMinSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(config->GetAbsoluteMaxSpeed(), 1.f);
  }
}

// The shipped tables: every list runs from 0 to at least 100000 in touching rows, so any reachable total has
// exactly one row; accuracy rows name rows 1..10 of the accuracy table.
TEST_F(SkillsConfigTest, ShippedTablesCoverEveryLevelWithoutGapsOrOverlaps) {
  const Skills* config = engine::Assets::Get<Skills>("SkillsConfigSO");
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(log().errors().empty());

  // A failed ASSERT leaves only this lambda, so the remaining lists are still checked. It has to
  // come first because front and back are undefined on an empty list.
  const auto checkList = [](const char* list, const auto& rows) {
    SCOPED_TRACE(list);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().skillRanges.skillMinValue, 0);
    EXPECT_GE(rows.back().skillRanges.skillMaxValue, 100000);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_LE(rows[i].skillRanges.skillMinValue, rows[i].skillRanges.skillMaxValue) << "row " << i;
      if (i > 0) {
        // Requiring equality rules out gaps and overlaps at once: after a row ending at 9 the next
        // must start at exactly 10, as 11 would leave a hole and 9 would be held twice.
        EXPECT_EQ(rows[i].skillRanges.skillMinValue, rows[i - 1].skillRanges.skillMaxValue + 1) << "row " << i;
      }
    }
  };
  checkList("stamina", config->staminaConfig);
  checkList("speed", config->speedConfig);
  checkList("accuracy", config->accuracyConfig);
  checkList("luck", config->luckConfig);
  checkList("coolness", config->coolnessConfig);

  for (const auto& row : config->accuracyConfig) {
    EXPECT_GE(row.refLevelFromScoreChances, 1);
    EXPECT_LE(row.refLevelFromScoreChances, 10);
  }
  for (const auto& row : config->staminaConfig) EXPECT_GT(row.maxProgressBarValue, 0);
  // A row may have equal speeds; only the overall minimum and maximum must differ strictly.
  for (const auto& row : config->speedConfig) EXPECT_LE(row.minSpeedAnimatorValue, row.maxSpeedAnimatorValue);
  // The running blend divides by their difference.
  EXPECT_LT(config->GetAbsoluteMinSpeed(), config->GetAbsoluteMaxSpeed());

  // The answers are dropped on purpose. What counts is that the lookups log nothing at the bottom,
  // inside and at the required upper end of the tables.
  for (int level : {0, 150, 100000}) Ask(*config, level);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

}  // namespace
