// The owned items: the stored "ItemCollection" text, its restore, and the upgradable counts read from it.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/items/collection/CollectionFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using collectiontest::Collection;
using collectiontest::Prefs;

class OwnedItemsTest : public collectiontest::CollectionTest {};

TEST_F(OwnedItemsTest, EveryAdditionRewritesTheStoredTextAndRaisesBothCounts) {
  Restore();  // nothing stored yet
  EXPECT_THAT(Collection::itemCollectionStrings, ElementsAre(""));
  EXPECT_TRUE(log().Contains("ItemCollection initialized"));

  const struct {
    const char* id;
    int amount;
    const char* stored;
    int copies;
    const char* categoryEvent;
    const char* totalEvent;
  } steps[] = {
      {"Balls#0", 3, "Balls#0&1&3", 3, "Balls 0 0", "total 0 0"},  // no leading '!'
      {"Shirts#0", 0, "Balls#0&1&3!Shirts#0&1&0", 0, "Shirts 0 0", "total 0 0"},
      {"Balls#0", 7, "Shirts#0&1&0!Balls#0&1&10", 10, "Balls 0 1", "total 0 1"},  // moves to the end
      {"Boosters#0", 0, "Shirts#0&1&0!Balls#0&1&10!Boosters#0&1&0", 0, "Boosters 0 0", "total 0 1"},
      {"Boosters#0", -1, "Shirts#0&1&0!Balls#0&1&10!Boosters#0&1&0", 0, "Boosters 0 0", "total 0 1"},  // no use left
      {"Shorts#0", -1, "Shirts#0&1&0!Balls#0&1&10!Boosters#0&1&0!Shorts#0&1&-1", 0, "Shorts 0 0", "total 0 1"},
      {"Shirts#0", 2, "Balls#0&1&10!Boosters#0&1&0!Shorts#0&1&-1!Shirts#0&1&2", 2, "Shirts 0 0", "total 0 1"},
  };
  for (const auto& step : steps) {
    log().Clear();
    collection()->AddItemToCollection(step.id, step.amount);
    EXPECT_EQ(Stored(), step.stored) << step.id << " " << step.amount;
    EXPECT_TRUE(Collection::ItemIsInCollection(step.id));
    const CustomizationItem& item = Item(step.id);
    EXPECT_TRUE(item.Visible());
    EXPECT_EQ(item.ItemLevel(), 1);
    EXPECT_EQ(item.AmountOfCopies(), step.copies) << step.id << " " << step.amount;
    EXPECT_THAT(TakeHeard(), ElementsAre(step.categoryEvent, step.totalEvent)) << step.id << " " << step.amount;
    EXPECT_EQ(log().Count("<color=aqua>Document CUSTOMIZATION 2</color>"), 1u);
  }
  EXPECT_EQ(Uploads(), 0u);  // an addition is carried by the next upload of the document

  // A changed entry carries the record's level.
  Item("Balls#0").SetItemLevel(2);
  collection()->AddItemToCollection("Balls#0", 1);
  EXPECT_EQ(Stored(), "Boosters#0&1&0!Shorts#0&1&-1!Shirts#0&1&2!Balls#0&2&11");

  Restore();
  EXPECT_TRUE(Item("Balls#0").Visible());
  EXPECT_EQ(Item("Balls#0").ItemLevel(), 2);
  EXPECT_EQ(Item("Balls#0").AmountOfCopies(), 11);
  EXPECT_TRUE(Item("Shorts#0").Visible());
  EXPECT_EQ(Item("Shorts#0").AmountOfCopies(), 0);  // the stored -1 never goes below 0
  EXPECT_FALSE(Item("Sneakers#0").Visible());
  EXPECT_EQ(Collection::CollectedItemsCountInCategory(CategoryName::Shirts), 1);
  EXPECT_EQ(Collection::CollectedItemsCountInCategory(CategoryName::Sneakers), 0);
  for (const char* notOwned : {"Sneakers#0", "Balls#", "Balls", "balls#0", ""})
    EXPECT_FALSE(Collection::ItemIsInCollection(notOwned)) << notOwned;
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(OwnedItemsTest, EntriesThatCannotBeReadAreSkippedReportedAndKept) {
  const std::vector<std::string> unreadable = {
      "Hats#0&1&1",            // no such category
      "Balls#9&1&2",           // no such record
      "Shirts#0&x&1",          // level not a number
      "Sneakers#0&2",          // no copies
      "Shorts#0&2&4&9",        // a part too many
      "Characters#0&2& 1",     // not a whole number
      "Boosters#0&2&99999999999",
  };
  std::string stored = "Balls#0&3&5";
  for (const std::string& entry : unreadable) stored += "!" + entry;
  stored += "!!junk!Characters#1&2&1";  // an empty part and one without '&' are silently no entries
  Prefs::SetString(Collection::kDocument, Collection::kItemCollectionKey, stored);

  Restore();
  EXPECT_TRUE(Item("Balls#0").Visible());
  EXPECT_EQ(Item("Balls#0").ItemLevel(), 3);
  EXPECT_EQ(Item("Balls#0").AmountOfCopies(), 5);
  EXPECT_EQ(Item("Characters#1").ItemLevel(), 2);
  EXPECT_EQ(Item("Characters#1").AmountOfCopies(), 1);
  for (const char* untouched : {"Shirts#0", "Sneakers#0", "Shorts#0", "Characters#0", "Boosters#0"}) {
    EXPECT_FALSE(Item(untouched).Visible()) << untouched;
    EXPECT_EQ(Item(untouched).ItemLevel(), 1) << untouched;
    EXPECT_EQ(Item(untouched).AmountOfCopies(), 0) << untouched;
  }
  const std::vector<std::string> errors = log().errors();
  ASSERT_EQ(errors.size(), unreadable.size());
  for (std::size_t index = 0; index < unreadable.size(); ++index)
    EXPECT_THAT(errors[index], HasSubstr("\"" + unreadable[index] + "\"")) << index;

  // Left out of the counts, kept in the next write.
  EXPECT_EQ(Collection::CollectedItemsCountInCategory(CategoryName::Balls), 1);
  EXPECT_EQ(Collection::CollectedItemsCountInCategory(CategoryName::Shirts), 0);
  EXPECT_EQ(Collection::CollectedItemsCountInCategory(CategoryName::Characters), 1);
  collection()->AddItemToCollection("Shorts#1", 0);
  EXPECT_EQ(Stored(), stored + "!Shorts#1&1&0");
}

TEST_F(OwnedItemsTest, AddingAnIdThatNamesNoItemChangesNothing) {
  Restore();
  collection()->AddItemToCollection("Balls#0", 3);
  TakeHeard();
  for (const char* id : {"Balls#9", "balls#0", "Balls#0!Shirts#0&9&9", "Hats#1", "", "Balls#00"}) {
    log().Clear();
    collection()->AddItemToCollection(id, 1);
    EXPECT_EQ(Stored(), "Balls#0&1&3") << id;
    EXPECT_THAT(Collection::itemCollectionStrings, ElementsAre("", "Balls#0&1&3")) << id;
    EXPECT_EQ(log().errors().size(), 1u) << id;
    EXPECT_TRUE(TakeHeard().empty()) << id;
  }
  EXPECT_EQ(Item("Balls#0").AmountOfCopies(), 3);
}

TEST_F(OwnedItemsTest, UpgradableCountsTestTheStoredCopiesAgainstTheNextStep) {
  const struct {
    const char* entry;
    CategoryName category;
    int upgradable;  // in its category and in the total alike
  } cases[] = {
      {"Balls#0&1&10", CategoryName::Balls, 1},  // the 10-copy step, whatever the coins
      {"Balls#0&1&9", CategoryName::Balls, 0},
      {"Balls#0&2&20", CategoryName::Balls, 1},
      {"Balls#0&2&19", CategoryName::Balls, 0},
      {"Balls#0&3&50", CategoryName::Balls, 0},    // maxed out
      {"Balls#2&3&0", CategoryName::Balls, 1},     // past its table's end yet not maxed: no step to pay (-1)
      {"Balls#3&1&10", CategoryName::Balls, 1},    // legendary: the common table
      {"Boosters#0&1&50", CategoryName::Boosters, 0},
      {"Shorts#1&1&50", CategoryName::Shorts, 0},  // takes no part in upgrades
      {"Characters#0&1&5", CategoryName::Characters, 1},  // gems are not counted either
      {"Characters#0&1&4", CategoryName::Characters, 0},
      {"Balls#9&1&50", CategoryName::Balls, 0},    // names no item
      {"Balls#0&1&ten", CategoryName::Balls, 0},
  };
  for (const auto& c : cases) {
    Prefs::SetString(Collection::kDocument, Collection::kItemCollectionKey, c.entry);
    Restore();
    EXPECT_EQ(Collection::GetUpgradableItemsCountInCategory(c.category), c.upgradable) << c.entry;
    EXPECT_EQ(Collection::TotalUpgradeItems(), c.upgradable) << c.entry;
  }

  // The stored copies count, not the record's.
  Prefs::SetString(Collection::kDocument, Collection::kItemCollectionKey, "Shirts#0&1&10!Balls#0&1&10!Boosters#1&1&99");
  Restore();
  Item("Balls#0").amountOfCopies = 0;
  EXPECT_EQ(Collection::GetUpgradableItemsCountInCategory(CategoryName::Balls), 1);
  EXPECT_EQ(Collection::GetUpgradableItemsCountInCategory(CategoryName::Shirts), 1);
  EXPECT_EQ(Collection::TotalUpgradeItems(), 2);
}

}  // namespace
