/*
 * Checks how the upgrade step of an item is found: its category selects an entry in the static
 * tables, its rarity a table within that entry, and its level the step. The fixture builds four
 * small tables from JSON text and installs them before each test. The tests then ask for the next
 * step, its card count and the cards still needed up to the top level, including with a gap in the
 * table and with no tables at all.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/upgrades/FullUpgradeStats.h"
#include "tests/items/model/TestCatalogue.h"
#include "tests/support/EngineTest.h"

namespace {

using Collection = CustomizationItemsCollection;
using items_test::Cost;
using items_test::MakeItem;

// A table text from {level, cards, price} rows, all with the same "useGems".
std::string TableText(const std::vector<std::array<int, 3>>& rows, bool useGems) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [level, cards, price] : rows)
    list.push_back({{"level", level}, {"cardsNeeded", cards}, {"price", price}, {"useGems", useGems}});
  return nlohmann::json{{"upgradeCost", list}}.dump();
}

// Runs the rows through the real parser. A failed parse is recorded and an empty table returned,
// because a fatal assertion can't be used in a function that returns a value.
UpgradeCostData Table(const std::vector<std::array<int, 3>>& rows, bool useGems) {
  const auto table = UpgradeCostData::FromJsonText("test", TableText(rows, useGems));
  EXPECT_TRUE(table.has_value());
  return table.value_or(UpgradeCostData{});
}

class UpgradeLookupTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The common text claims gems and the characters text claims coins: building the tables decides instead.
    const UpgradeCostData common = Table({{1, 0, 0}, {2, 2, 20}, {3, 4, 50}, {4, 8, 100}, {5, 16, 200}}, true);
    // Deliberately lacks a level-1 row, unlike the other three tables.
    const UpgradeCostData rare = Table({{2, 3, 30}, {3, 6, 60}, {4, 9, 90}, {5, 12, 120}, {6, 15, 150}}, false);
    const UpgradeCostData epic = Table({{1, 0, 0}, {2, 5, 55}, {3, 7, 77}}, false);
    const UpgradeCostData characters = Table({{1, 0, 0}, {2, 1, 10}, {3, 2, 20}, {4, 3, 30}}, false);
    Collection::SetFullUpgradeStats(FullUpgradeStats(common, rare, epic, characters));
  }
};

TEST_F(UpgradeLookupTest, EveryCategoryHasItsEntryInValueOrder) {
  const FullUpgradeStats& tables = *Collection::fullUpgradeStats;
  // Must be fatal, as the loop below indexes the entries by position.
  ASSERT_EQ(tables.upgrades.size(), kAllCategoryNames.size());
  for (std::size_t i = 0; i < kAllCategoryNames.size(); ++i) EXPECT_EQ(tables.upgrades[i].key, kAllCategoryNames[i]);
  const UpgradeInfo& common = tables.GetStatsForCategory(CategoryName::None)->GetUpgradeRarety(ItemRarity::Common);
  // The top level is 5 but there are only 4 steps, since the level-1 row describes where an item
  // starts and not an upgrade.
  EXPECT_EQ(common.maxLevel, 5);
  EXPECT_EQ(common.upgradeCosts.size(), 4u);
  // A table that starts at level 2 gives the same steps as one with a level-1 row.
  const UpgradeInfo& rare = tables.GetStatsForCategory(CategoryName::Shirts)->GetUpgradeRarety(ItemRarity::Rare);
  EXPECT_EQ(rare.maxLevel, 6);
  EXPECT_EQ(rare.upgradeCosts.size(), 5u);
}

TEST_F(UpgradeLookupTest, StepsComeFromTheTableOfTheCategoryAndRarity) {
  struct Case {
    CategoryName category;
    ItemRarity rarity;
    int level;
    std::optional<UpgradeCost> next;
    // Sum of the cards for all steps above the current level: the common table needs 2 + 4 + 8 +
    // 16 = 30 from level 1 and 8 + 16 = 24 from level 3.
    int restCards;
  };
  // Legendary and None use the common table, and characters use their own table whatever their
  // rarity. At the top level or beyond it, as with 5 and 6 in the common table, there is no step
  // and no cards are left to collect.
  const std::vector<Case> cases = {
      {CategoryName::Balls, ItemRarity::Common, 1, Cost(2, 2, 20, false), 30},
      {CategoryName::Balls, ItemRarity::Common, 4, Cost(5, 16, 200, false), 16},
      {CategoryName::Balls, ItemRarity::Common, 5, std::nullopt, 0},
      {CategoryName::Balls, ItemRarity::Common, 6, std::nullopt, 0},
      {CategoryName::Balls, ItemRarity::Legendary, 1, Cost(2, 2, 20, false), 30},
      {CategoryName::Boosters, ItemRarity::None, 3, Cost(4, 8, 100, false), 24},
      {CategoryName::Sneakers, ItemRarity::Rare, 1, Cost(2, 3, 30, false), 45},
      {CategoryName::Shorts, ItemRarity::Rare, 5, Cost(6, 15, 150, false), 15},
      {CategoryName::Shirts, ItemRarity::Epic, 2, Cost(3, 7, 77, false), 7},
      {CategoryName::Shirts, ItemRarity::Epic, 3, std::nullopt, 0},
      {CategoryName::Characters, ItemRarity::Epic, 1, Cost(2, 1, 10, true), 6},
      {CategoryName::Characters, ItemRarity::Common, 3, Cost(4, 3, 30, true), 3},
      {CategoryName::Characters, ItemRarity::Rare, 4, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    // Eight skill levels exceed the highest table level, 6, so the tables alone decide where the
    // steps end.
    auto item = MakeItem(c.category, 0, c.rarity, 8);
    item->SetItemLevel(c.level);
    SCOPED_TRACE(item->ItemID() + " " + std::string(ToString(c.rarity)) + " at level " + std::to_string(c.level));
    EXPECT_EQ(Collection::GetUpgradeCostsForNextLevel(*item), c.next);
    // A missing step is reported as -1, which keeps it apart from a step that costs 0 cards.
    EXPECT_EQ(Collection::GetAmountForNextLevel(*item), c.next ? c.next->cardsNeeded : -1);
    EXPECT_EQ(Collection::GetUpgradeCardsForRestLevels(*item), c.restCards);
  }
  // Being at or past the top level is a normal state and must not log an error.
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(UpgradeLookupTest, ATableWithAGapNeverReadsPastItsRows) {
  // Levels 1, 2 and 5: the highest level is 5 but only two steps exist.
  const UpgradeCostData gap = Table({{1, 0, 0}, {2, 2, 20}, {5, 9, 90}}, false);
  // The same table serves all four places, so the result does not depend on the rarity or category
  // chosen.
  Collection::SetFullUpgradeStats(FullUpgradeStats(gap, gap, gap, gap));
  auto item = MakeItem(CategoryName::Balls, 0, ItemRarity::Common, 5);
  // Level 3 is below the top level of 5, so the check for a finished item does not apply, yet the
  // two existing steps only lead from levels 1 and 2.
  item->SetItemLevel(3);
  EXPECT_EQ(Collection::GetUpgradeCostsForNextLevel(*item), std::nullopt);
  EXPECT_EQ(Collection::GetAmountForNextLevel(*item), -1);
  EXPECT_EQ(Collection::GetUpgradeCardsForRestLevels(*item), 0);
  const std::string noStep = "CustomizationItemsCollection: the upgrade table of Balls#0 has no step from level 3";
  // The three lookups above leave exactly two error lines between them, both with the same text.
  EXPECT_EQ(log().errors(), (std::vector<std::string>{noStep, noStep}));
}

TEST_F(UpgradeLookupTest, WithoutTablesThereIsNoStep) {
  // Drops the tables the fixture installed; the lookups must then answer as they do for an item
  // with no step left.
  Collection::fullUpgradeStats.reset();
  const auto item = MakeItem(CategoryName::Balls, 0);
  EXPECT_EQ(Collection::GetUpgradeCostsForNextLevel(*item), std::nullopt);
  EXPECT_EQ(Collection::GetAmountForNextLevel(*item), -1);
  EXPECT_EQ(Collection::GetUpgradeCardsForRestLevels(*item), 0);
}

}  // namespace
