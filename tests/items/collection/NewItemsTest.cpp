// The new-item flags per category ("NewItems_<Category>") and the badge events: at once after an addition,
// half a second of game time after an item or a category was opened.

#include <gmock/gmock.h>

#include <string>

#include "tests/items/collection/CollectionFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using collectiontest::Collection;
using collectiontest::Prefs;

class NewItemsTest : public collectiontest::CollectionTest {
 protected:
  // The uploaded copy of the document, field by field.
  std::optional<engine::cloud::Fields> Uploaded() {
    auto& database = *engine::cloud::CloudServices::localDatabase();
    database.WaitForWorker();
    Step(2);
    return database.ReadServerDocument(std::string("users/") + kUser + "/dataCollection/customization");
  }
};

TEST_F(NewItemsTest, FlagsAreStoredPerCategoryAndRestored) {
  Prefs::SetString(Collection::kDocument, "NewItems_Balls", "Balls#0!Balls#1");
  Prefs::SetString(Collection::kDocument, "NewItems_Shirts", "");
  Collection::InitializeNewItems();
  EXPECT_EQ(Collection::GetNewItemsCountInCategory(CategoryName::Balls), 2);
  EXPECT_EQ(Collection::GetNewItemsCountInCategory(CategoryName::Shirts), 0);
  EXPECT_FALSE(Collection::newAvailableItems.contains(CategoryName::Shirts));
  EXPECT_EQ(Collection::TotalNewItems(), 2);
  EXPECT_TRUE(Collection::ItemIsInNewItems(CategoryName::Balls, "Balls#1"));
  EXPECT_FALSE(Collection::ItemIsInNewItems(CategoryName::Shirts, "Balls#1"));

  Collection::AddItemToNewItems(CategoryName::Shirts, "Shirts#0");
  Collection::AddItemToNewItems(CategoryName::Shirts, "Shirts#0");  // marked once
  Collection::AddItemToNewItems(CategoryName::Balls, "Balls#2");
  EXPECT_EQ(Stored("NewItems_Shirts"), "Shirts#0");
  EXPECT_EQ(Stored("NewItems_Balls"), "Balls#0!Balls#1!Balls#2");
  EXPECT_EQ(Collection::TotalNewItems(), 4);
  EXPECT_EQ(log().Count("<color=aqua>Document CUSTOMIZATION 3</color>"), 3u);
  EXPECT_TRUE(log().errors().empty());

  // An id from reward data that names no item is refused where it enters.
  Collection::AddItemToNewItems(CategoryName::Balls, "Balls#9!Balls#0");
  EXPECT_EQ(Stored("NewItems_Balls"), "Balls#0!Balls#1!Balls#2");
  EXPECT_EQ(log().errors().size(), 1u);
  EXPECT_THAT(heard_, IsEmpty());
  EXPECT_EQ(Uploads(), 0u);
}

TEST_F(NewItemsTest, OpeningAnItemUnmarksItUploadsAndUpdatesTheBadgesHalfASecondLater) {
  Restore();
  Collection::AddItemToNewItems(CategoryName::Balls, "Balls#0");
  Collection::AddItemToNewItems(CategoryName::Balls, "Balls#1");
  collection()->AddItemToCollection("Balls#0", 10);
  EXPECT_THAT(TakeHeard(), ElementsAre("Balls 2 1", "total 2 1"));  // at once, the category first

  collection()->UpdateNotifications(CategoryName::Balls, "Balls#0");
  EXPECT_EQ(Stored("NewItems_Balls"), "Balls#1");
  EXPECT_TRUE(log().Contains("<color=aqua>Document GLOBAL 3</color>"));
  const auto uploaded = Uploaded();
  ASSERT_TRUE(uploaded.has_value());
  EXPECT_EQ(uploaded->at("s#NewItems_Balls").AsText(), "Balls#1");
  EXPECT_EQ(uploaded->at("s#ItemCollection").AsText(), "Balls#0&1&10");  // the addition rides along
  RunFor(0.45);
  EXPECT_THAT(heard_, IsEmpty());
  RunFor(0.1);
  EXPECT_THAT(TakeHeard(), ElementsAre("total 1 1", "Balls 1 1"));  // deferred: the total first

  // An item that is not marked: only the deferred update.
  const std::size_t uploads = Uploads();
  collection()->UpdateNotifications(CategoryName::Balls, "Balls#0");
  RunFor(0.55);
  EXPECT_THAT(TakeHeard(), ElementsAre("total 1 1", "Balls 1 1"));
  EXPECT_EQ(Uploads(), uploads);

  // The last new item of the category empties it.
  collection()->UpdateNotifications(CategoryName::Balls, "Balls#1");
  EXPECT_TRUE(engine::LocalSettings::HasKey("NewItems_Balls"));
  EXPECT_EQ(Stored("NewItems_Balls"), "");
  EXPECT_FALSE(Collection::newAvailableItems.contains(CategoryName::Balls));
  EXPECT_EQ(Uploads(), uploads + 1);
  RunFor(0.55);
  EXPECT_THAT(TakeHeard(), ElementsAre("total 0 1", "Balls 0 1"));
}

TEST_F(NewItemsTest, EachOpeningOfACategoryDeletesTheKeyAndGivesItsOwnDeferredUpdate) {
  Restore();
  Collection::AddItemToNewItems(CategoryName::Shirts, "Shirts#0");
  Collection::AddItemToNewItems(CategoryName::Balls, "Balls#0");
  collection()->RemoveCategoryFromNewItems(CategoryName::Shirts);
  EXPECT_FALSE(engine::LocalSettings::HasKey("NewItems_Shirts"));
  RunFor(0.2);
  collection()->RemoveCategoryFromNewItems(CategoryName::Shirts);
  EXPECT_EQ(log().Count("<color=aqua>Document CUSTOMIZATION 4</color>"), 2u);
  RunFor(0.2);
  EXPECT_THAT(heard_, IsEmpty());
  RunFor(0.15);  // half a second after the first
  EXPECT_THAT(TakeHeard(), ElementsAre("total 1 0", "Shirts 0 0"));
  RunFor(0.2);
  EXPECT_THAT(TakeHeard(), ElementsAre("total 1 0", "Shirts 0 0"));
  RunFor(1.0);
  EXPECT_THAT(heard_, IsEmpty());
  EXPECT_EQ(Uploads(), 0u);
  EXPECT_EQ(Stored("NewItems_Balls"), "Balls#0");
}

}  // namespace
