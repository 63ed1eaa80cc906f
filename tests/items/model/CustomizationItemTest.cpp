/*
 * Checks a single CustomizationItem on its own: its level and copy counters, the values read from
 * them, and its construction from a CustomizationItemBuilder. Most tests take a fresh record from
 * MakeItem, change it and read it back. The table-driven ones run one row per loop pass, so a new
 * case is a new row. The builder test starts each pass from a valid builder, alters it, and
 * compares the constructed item or the thrown text, and then the warnings left in the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "items/model/CustomizationItem.h"
#include "tests/items/model/TestCatalogue.h"
#include "tests/support/EngineTest.h"

namespace {

using items_test::MakeItem;

class CustomizationItemTest : public rackshot::testing::EngineTest {};

// A level above the number of levels still counts as maxed out (5 of 3), while a booster is not
// maxed out even at level 7 of 1.
TEST_F(CustomizationItemTest, MaxedOutComparesTheLevelWithTheLevelsExceptForBoosters) {
  struct Case {
    CategoryName category;
    int levels, level;
    bool maxedOut;
  };
  const std::vector<Case> cases = {
      {CategoryName::Balls, 3, 3, true},      {CategoryName::Balls, 3, 2, false},
      {CategoryName::Balls, 3, 5, true},      {CategoryName::Characters, 5, 5, true},
      {CategoryName::Boosters, 3, 3, false},  {CategoryName::Boosters, 1, 7, false},
  };
  for (const Case& c : cases) {
    // MakeItem turns the levels argument into that many skill lists, so 3 gives a record with
    // levels 1 to 3.
    auto item = MakeItem(c.category, 0, ItemRarity::Common, c.levels);
    item->SetItemLevel(c.level);
    EXPECT_EQ(item->MaxedOut(), c.maxedOut) << item->ItemID() << " at " << c.level << " of " << c.levels;
  }
}

// Copies stop at 0 and the level stops at 1: 3 copies minus 5 give 0, not -2, and level 2 minus 3
// gives 1, not -1. Changes that stay above the floor are applied in full.
TEST_F(CustomizationItemTest, LevelAndCopiesKeepTheirFloors) {
  struct Case {
    const char* what;
    int level, copies;
    std::function<void(CustomizationItem&)> change;
    int expectedLevel, expectedCopies;
  };
  const std::vector<Case> cases = {
      {"copies -5 on 3", 1, 3, [](CustomizationItem& i) { i.ChangeAmount(-5); }, 1, 0},
      {"copies +2 on 3", 1, 3, [](CustomizationItem& i) { i.ChangeAmount(2); }, 1, 5},
      {"level -3 on 2", 2, 0, [](CustomizationItem& i) { i.ChangeLevel(-3); }, 1, 0},
      {"level +2 on 2", 2, 0, [](CustomizationItem& i) { i.ChangeLevel(2); }, 4, 0},
      {"set level 0", 3, 0, [](CustomizationItem& i) { i.SetItemLevel(0); }, 1, 0},
      {"set level -4", 3, 0, [](CustomizationItem& i) { i.SetItemLevel(-4); }, 1, 0},
      {"set level 4", 3, 0, [](CustomizationItem& i) { i.SetItemLevel(4); }, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto item = MakeItem(CategoryName::Balls, 0);
    // The starting state is written straight to the fields, so the setters under test play no part
    // in it.
    item->itemLevel = c.level;
    item->amountOfCopies = c.copies;
    c.change(*item);
    // Both counters are compared in every row, so a change to one that also moves the other fails.
    EXPECT_EQ(item->ItemLevel(), c.expectedLevel);
    EXPECT_EQ(item->AmountOfCopies(), c.expectedCopies);
  }
}

// The comparison is strict: with 10 cards still needed, 10 copies are not enough and 11 are.
TEST_F(CustomizationItemTest, EnoughForMaxNeedsMoreCopiesThanTheRestNeeds) {
  auto item = MakeItem(CategoryName::Balls, 0);
  item->ChangeAmount(10);
  EXPECT_FALSE(item->HasEnoughForMax(10));
  item->ChangeAmount(1);
  EXPECT_TRUE(item->HasEnoughForMax(10));
}

TEST_F(CustomizationItemTest, SkillsAndNameAreReadOnlyWhereTheyExist) {
  auto item = MakeItem(CategoryName::Balls, 4, ItemRarity::Common, 3);
  item->SetItemLevel(2);
  // Level n reads the n-th skill list, and MakeItem gives that list Accuracy n, so level 2 yields
  // Accuracy 2.
  EXPECT_EQ(item->ItemSkills(), std::vector<ItemSkill>{ItemSkill(SkillKey::Accuracy, 2)});
  item->SetItemLevel(9);  // a stored level beyond the record's levels
  // SetItemLevel has no upper limit here, so the skill lookup itself has to cope with level 9 of 3
  // and gives an empty list.
  EXPECT_TRUE(item->ItemSkills().empty());
  EXPECT_EQ(item->ItemID(), "Balls#4");
  // The name is held as a list of strings; an empty list reads as an empty name.
  item->itemName.clear();
  EXPECT_EQ(item->ItemName(), "");
  item->SetItemName("Orange");
  // Setting a name on the emptied list must add the element, since there is no first entry to
  // overwrite.
  EXPECT_EQ(item->itemName, std::vector<std::string>{"Orange"});
}

// The rows fix two kinds of gap: a missing name, category, id, court, rarity or asset names
// throws, while a missing version or missing skills only warns and the item is still built. Rows
// with two gaps show the order, as only the first throwing check is reported.
TEST_F(CustomizationItemTest, TheBuilderChecksItsArgumentsInOrder) {
  // Returns a new, complete builder on each call, so one row's change can't leak into the next.
  auto valid = [] {
    CustomizationItemBuilder builder;
    builder.itemName = {"Red Classic"};
    builder.itemCategory = CategoryName::Balls;
    builder.id = 3;
    builder.version = 2;
    builder.assetStrings = AssetStrings{"Red", "#FF0000", ""};
    builder.courtIndex = 1;
    builder.itemRarity = ItemRarity::Rare;
    builder.itemSkillsByLevel = std::vector<ItemSkillList>{{{ItemSkill(SkillKey::Luck, 4)}}};
    builder.upgradeable = false;
    builder.starter = false;
    builder.order = 2;
    return builder;
  };
  const std::string missing = "CustomizationItemBuilder missing argument: ";
  struct Case {
    const char* what;
    std::function<void(CustomizationItemBuilder&)> change;
    std::string error;  // empty: constructed
    // The exact list of expected warnings; an extra or repeated warning fails the row.
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {"valid", [](CustomizationItemBuilder&) {}, "", {}},
      {"no name and no court", [](CustomizationItemBuilder& b) { b.itemName.clear(); b.courtIndex = -1; },
       missing + "itemName", {}},
      {"no category", [](CustomizationItemBuilder& b) { b.itemCategory = CategoryName::None; }, missing + "itemCategory", {}},
      {"negative id", [](CustomizationItemBuilder& b) { b.id = -1; }, missing + "ID", {}},
      {"no version", [](CustomizationItemBuilder& b) { b.version = 0; }, "",
       {missing + "version. Is this OK?Balls ID: 3"}},
      {"no court", [](CustomizationItemBuilder& b) { b.courtIndex = -1; }, missing + "courtIndex", {}},
      {"no rarity after no version", [](CustomizationItemBuilder& b) { b.version = 0; b.itemRarity = ItemRarity::None; },
       missing + "itemRarity", {missing + "version. Is this OK?Balls ID: 3"}},
      {"no skills", [](CustomizationItemBuilder& b) { b.itemSkillsByLevel.reset(); }, "",
       {missing + "itemSkills. Is this OK? Balls ID: 3"}},
      {"no asset names", [](CustomizationItemBuilder& b) { b.assetStrings.reset(); }, missing + "assetStrings", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, warnings from earlier rows would be counted against this one.
    log().Clear();
    CustomizationItemBuilder builder = valid();
    c.change(builder);
    if (c.error.empty()) {
      const CustomizationItem item(builder);
      EXPECT_EQ(item.ItemID(), "Balls#3");
      EXPECT_EQ(item.ItemLevel(), 1);
      EXPECT_EQ(item.AmountOfCopies(), 0);
      EXPECT_TRUE(item.description.empty());
      EXPECT_FALSE(item.Upgradeable());
      EXPECT_FALSE(item.Starter());
      EXPECT_EQ(item.Order(), 2);
      EXPECT_EQ(item.AssetStrings().mainTexName, "Red");
      // Skills that were never given become an empty list rather than staying optional, so the
      // size is 0 for the "no skills" row and 1 for the others.
      EXPECT_EQ(item.itemSkillsByLevel.size(), builder.itemSkillsByLevel ? 1u : 0u);
    } else {
      try {
        const CustomizationItem item(builder);
        // Reached only when the constructor accepts a builder it should have refused.
        ADD_FAILURE() << "constructed " << item.ItemID();
      } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), c.error);
      }
    }
    // Checked after both outcomes because a warning can come before a throw: with version 0 and no
    // rarity, the version warning is logged first and then the missing rarity throws.
    EXPECT_EQ(log().texts(engine::LogType::Warning), c.warnings);
  }
}

}  // namespace
