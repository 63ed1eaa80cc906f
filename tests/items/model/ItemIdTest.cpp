/*
 * Looks up records by their text id in the catalogue held statically by
 * CustomizationItemsCollection. The tests install a small catalogue, query it, and compare the
 * returned pointer as well as the lines logged. Because the catalogue is shared state, the test
 * for a missing catalogue first asserts that none is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/collection/CustomizationItemsCollection.h"
#include "tests/items/model/TestCatalogue.h"
#include "tests/support/EngineTest.h"

namespace {

using Collection = CustomizationItemsCollection;

class ItemIdTest : public rackshot::testing::EngineTest {};

TEST_F(ItemIdTest, IdsFindTheLiveRecordOnlyWhenTheyMatchExactly) {
  // No Sneakers (nor None) category: ids of a category the catalogue lacks are the one kind of miss logged.
  Collection::SetCustomizationItems(
      items_test::MakeCatalogue({{CategoryName::Balls, {0, 1}}, {CategoryName::Shirts, {0, 10}}}));
  const std::string absent = "GetItemDatFromID nije naso ni jedan item sa ID-jem: ";
  struct Case {
    std::string id;
    bool found;
    std::vector<std::string> logged;
  };
  // An id must equal the record's own id character for character, so "Balls#00" and "Balls#+0"
  // miss although their number would be 0. "Shirts#1" misses silently because its category is
  // present, and "Hats#0" because it names no category.
  const std::vector<Case> cases = {
      {"Balls#0", true, {}},
      {"Balls#1", true, {}},
      {"Shirts#10", true, {}},
      {"balls#0", false, {}},
      {"Balls#00", false, {}},
      {"Balls#0 ", false, {}},
      {" Balls#0", false, {}},
      {"Balls#+0", false, {}},
      {"Balls0", false, {}},
      {"Balls#", false, {}},
      {"", false, {}},
      {"#0", false, {}},
      {"Hats#0", false, {}},
      {"Shirts#1", false, {}},
      {"Balls#0#1", false, {}},
      {"Sneakers#0", false, {absent + "Sneakers#0"}},
      {"None#0", false, {absent + "None#0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("id \"" + c.id + "\"");
    log().Clear();
    const auto record = Collection::GetItemDataFromID(c.id);
    ASSERT_EQ(record != nullptr, c.found);
    if (record) {
      EXPECT_EQ(record->ItemID(), c.id);
      // The live record: a change through it is seen by the next look-up.
      record->ChangeAmount(1);
      // Each found id occurs in one row only, so its copies go from 0 to exactly 1.
      EXPECT_EQ(Collection::GetItemDataFromID(c.id)->AmountOfCopies(), 1);
    }
    EXPECT_EQ(log().texts(engine::LogType::Log), c.logged);
  }
}

TEST_F(ItemIdTest, TheCatalogueIsACopyOfWhatWasSet) {
  CustomizationItems loaded = items_test::MakeCatalogue({{CategoryName::Balls, {0}}});
  Collection::SetCustomizationItems(loaded);
  // The source is changed after it was set; a shared record would show level 3 in the live
  // catalogue instead of 1.
  loaded.customizationCategories[0].customizationItems[0]->SetItemLevel(3);
  const auto live = Collection::GetItemDataFromID("Balls#0");
  ASSERT_NE(live, nullptr);
  EXPECT_NE(live, loaded.customizationCategories[0].customizationItems[0]);
  EXPECT_EQ(live->ItemLevel(), 1);
  // Lookups hand out the catalogue's own record, not a fresh copy per call.
  EXPECT_EQ(live, Collection::GetCustomizationItems()->customizationCategories[0].customizationItems[0]);
}

// The id is examined before the catalogue is needed, so a malformed id returns null without the
// log line about the null catalogue.
TEST_F(ItemIdTest, WithoutACatalogueOnlyWellFormedIdsAreLogged) {
  ASSERT_EQ(Collection::GetCustomizationItems(), nullptr);
  for (const std::string id : {"", "Balls0", "Hats#0"}) EXPECT_EQ(Collection::GetItemDataFromID(id), nullptr) << id;
  // Checked before the well-formed lookup, so the single line expected below can only come from
  // "Balls#0".
  EXPECT_TRUE(log().texts(engine::LogType::Log).empty());
  EXPECT_EQ(Collection::GetItemDataFromID("Balls#0"), nullptr);
  EXPECT_EQ(log().texts(engine::LogType::Log),
            std::vector<std::string>{"customizationItems je null (SetUpDataResolver)"});
}

}  // namespace
