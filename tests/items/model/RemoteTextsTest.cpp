/*
 * Feeds JSON texts to the parsers of the upgrade tables and of the starting items, and checks both
 * the result and the errors logged. Both parsers return an empty optional when the text as a whole
 * is unusable, and otherwise keep what can be read while logging what they skip. Each row lists
 * the exact errors in order, and the log is cleared between rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "items/model/CustomizationStartingItems.h"
#include "items/upgrades/UpgradeCost.h"
#include "tests/items/model/TestCatalogue.h"
#include "tests/support/EngineTest.h"

namespace {

using items_test::Cost;

class RemoteTextsTest : public rackshot::testing::EngineTest {};

TEST_F(RemoteTextsTest, UpgradeTablesAreReadFieldByFieldAndNeverThrow) {
  // One message covers an empty text, a truncated one, a root that is not an object and an
  // "upgradeCost" that is not a list.
  const std::string notATable =
      "UpgradeDataRare: the text is not an upgrade table (an object with an \"upgradeCost\" list)";
  const std::string noRow = "UpgradeDataRare: the upgrade table holds no row";
  struct Case {
    std::string text;
    // No value means the whole text is refused.
    std::optional<std::vector<UpgradeCost>> rows;
    std::vector<std::string> errors;
  };
  // A bad field costs only that field: the text "2" as level leaves level 0 but keeps price 5, and
  // 1e12 cards fall back to 0. Absent fields take their defaults and unknown ones are ignored,
  // both silently. A row that is not an object is dropped, and if no row remains the table is
  // refused.
  const std::vector<Case> cases = {
      {"", std::nullopt, {notATable}},
      {"{\"upgradeCost\": [", std::nullopt, {notATable}},
      {"[]", std::nullopt, {notATable}},
      {"{\"upgradeCost\": {}}", std::nullopt, {notATable}},
      {"{\"upgradeCost\": []}", std::nullopt, {noRow}},
      {"{\"upgradeCost\": [1, null]}", std::nullopt,
       {"UpgradeDataRare: skipped row 0: it is not an object", "UpgradeDataRare: skipped row 1: it is not an object",
        noRow}},
      {R"({"upgradeCost": [{"level": 1}, {"level": 2, "cardsNeeded": 10, "price": 400, "useGems": true, "x": 1}]})",
       std::vector<UpgradeCost>{Cost(1, 0, 0, false), Cost(2, 10, 400, true)},
       {}},
      {R"({"upgradeCost": [{"level": "2", "price": 5}, {"level": 3, "cardsNeeded": 1e12}]})",
       std::vector<UpgradeCost>{Cost(0, 0, 5, false), Cost(3, 0, 0, false)},
       {"Asset 'UpgradeDataRare': field 'level' is not a whole number within range; the default is kept",
        "Asset 'UpgradeDataRare': field 'cardsNeeded' is not a whole number within range; the default is kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log().Clear();
    const std::optional<UpgradeCostData> table = UpgradeCostData::FromJsonText("UpgradeDataRare", c.text);
    // Must stop the test on a mismatch, because the expected rows are dereferenced below.
    ASSERT_EQ(table.has_value(), c.rows.has_value());
    if (table) {
      EXPECT_EQ(table->upgradeCost, *c.rows);
    }
    EXPECT_EQ(log().errors(), c.errors);
  }
}

// Unlike an upgrade table, an empty list is a valid result here, and so is one from which entries
// were dropped.
TEST_F(RemoteTextsTest, StartingItemsKeepEveryEntryWithATextId) {
  const std::string notAList = "CustomizationStartingItems: the text is not an object with a \"defaultDataList\" list";
  using Items = std::vector<CustomizationStartingItem>;
  struct Case {
    std::string text;
    std::optional<Items> items;
    std::vector<std::string> errors;
  };
  // The id is the one required field: a number such as 7 does not count as text and drops the
  // entry, while an unreadable amount such as "2" only falls back to 0.
  const std::vector<Case> cases = {
      {"", std::nullopt, {notAList}},
      {"{}", std::nullopt, {notAList}},
      {"{\"defaultDataList\": \"Balls#0\"}", std::nullopt, {notAList}},
      {"{\"defaultDataList\": []}", Items{}, {}},
      {R"({"defaultDataList": [{"id": "Balls#0", "amount": 3}, {"id": "Shirts#0"}]})",
       Items{{"Balls#0", 3}, {"Shirts#0", 0}},
       {}},
      {R"({"defaultDataList": [5, {"amount": 1}, {"id": 7}, {"id": "Balls#1", "amount": "2"}]})", Items{{"Balls#1", 0}},
       {"CustomizationStartingItems: skipped entry 0: it has no text \"id\"",
        "CustomizationStartingItems: skipped entry 1: it has no text \"id\"",
        "CustomizationStartingItems: skipped entry 2: it has no text \"id\"",
        "Asset 'CustomizationStartingItems': field 'amount' is not a whole number within range; the default is kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log().Clear();
    const auto items = CustomizationStartingItems::FromJsonText(c.text);
    ASSERT_EQ(items.has_value(), c.items.has_value());
    if (items) {
      EXPECT_EQ(items->defaultDataList, *c.items);
    }
    // Skipped entries are named by their position in the source list, counted from 0.
    EXPECT_EQ(log().errors(), c.errors);
  }
}

}  // namespace
