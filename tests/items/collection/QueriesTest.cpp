// The item queries: which catalogue items a court's draws may yield, by rarity or by category, and random draws.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "tests/items/collection/CollectionFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using collectiontest::Collection;
using Viable = std::map<std::string, std::vector<std::string>>;

// Compares the ids the item queries return from the fixture's small catalogue with exact expected
// lists. The first test varies rarity and court, the second adds the filter on an item's level and
// copies, and the third draws at random from one category's candidates. Because the lists are
// exact, a change to the catalogue's rarities, court indexes or order changes the answers expected
// here.
class QueriesTest : public collectiontest::CollectionTest {};

TEST_F(QueriesTest, RarityAndCourtDecideWhichItemsQualifyInCatalogueOrder) {
  using R = ItemRarity;
  const struct {
    ItemRarity rarity;
    // An inclusive upper bound: the rare ball with court index 2 is absent at 1 and present at 2.
    int maxCourt;
    // The maps are compared whole, so a category without a match must have no key, not an empty
    // list.
    Viable expected;
  } cases[] = {
      {R::Rare, 1, {{"Boosters", {"Boosters#1"}}}},  // the rare ball's court index is 2
      {R::Rare, 2, {{"Balls", {"Balls#1"}}, {"Boosters", {"Boosters#1"}}}},
      {R::Rare, 3, {{"Balls", {"Balls#1"}}, {"Boosters", {"Boosters#1"}}, {"Characters", {"Characters#1"}}}},
      {R::Legendary, 0, {{"Balls", {"Balls#3"}}}},  // rarities do not mix
      {R::Epic, 0, {}},
      {R::Common,
       0,
       {{"Balls", {"Balls#0"}},  // not the legendary Balls#3
        {"Sneakers", {"Sneakers#0"}},
        {"Boosters", {"Boosters#0"}},
        {"Shirts", {"Shirts#0"}},
        {"Shorts", {"Shorts#0", "Shorts#1"}},
        {"Characters", {"Characters#0"}}}},
      {R::Common, -1, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Collection::GetDictionaryOfViableItemIDs(c.rarity, c.maxCourt, false), c.expected)
        << ToString(c.rarity) << " " << c.maxCourt;

  // The category list takes every rarity.
  EXPECT_THAT(Collection::GetListOfViableItemIDsCategory(CategoryName::Balls, 0, false), ElementsAre("Balls#0", "Balls#3"));
  // Raising the bound from 0 to 2 puts Balls#1 and Balls#2 before Balls#3, which already qualified
  // at 0.
  EXPECT_THAT(Collection::GetListOfViableItemIDsCategory(CategoryName::Balls, 2, false),
              ElementsAre("Balls#0", "Balls#1", "Balls#2", "Balls#3"));
  EXPECT_THAT(Collection::GetListOfViableItemIDsCategory(CategoryName::Characters, -1, false), IsEmpty());
  // With no candidates the draw answers an empty id, which callers must expect.
  EXPECT_EQ(Collection::GetRandomItem(CategoryName::Characters, -1, false), "");

  // From here there is no catalogue at all, and the queries must still answer empty.
  Collection::allCustomizationItems.reset();
  EXPECT_THAT(Collection::GetDictionaryOfViableItemIDs(R::Common, 5, false), IsEmpty());
  EXPECT_THAT(Collection::GetListOfViableItemIDsCategory(CategoryName::Balls, 5, false), IsEmpty());
  EXPECT_EQ(Collection::GetRandomItem(CategoryName::Balls, 5, false), "");
}

TEST_F(QueriesTest, TheMaxedFilterLeavesOutItemsThePlayerCanNoLongerUse) {
  // The common table: 10 copies to level 2, 20 to level 3 (the last).
  const struct {
    const char* id;
    int level;
    int copies;
    bool filtered;  // in the answer with the filter on
  } cases[] = {
      {"Balls#0", 3, 0, false},     // maxed out
      {"Balls#0", 2, 20, true},     // exactly what the remaining step needs
      {"Balls#0", 2, 21, false},
      {"Balls#0", 1, 30, true},
      {"Boosters#0", 1, 30, true},  // a booster is never maxed out ...
      {"Boosters#0", 1, 31, false},  // ... but more copies than the steps need leave it out
      {"Boosters#0", 3, 0, true},
      {"Boosters#0", 3, 1, false},
  };
  for (const auto& c : cases) {
    // A fresh catalogue per case, so the level and copies written below do not leak into the next
    // one.
    Collection::SetCustomizationItems(collectiontest::Catalogue());
    Item(c.id).itemLevel = c.level;
    Item(c.id).amountOfCopies = c.copies;
    const CategoryName category = Item(c.id).ItemCategory();
    const auto contains = [&](const std::vector<std::string>& ids) {
      return std::find(ids.begin(), ids.end(), c.id) != ids.end();
    };
    EXPECT_EQ(contains(Collection::GetListOfViableItemIDsCategory(category, 0, true)), c.filtered)
        << c.id << " level " << c.level << " copies " << c.copies;
    // Indexing the returned map adds an empty list for a missing category, so "no key" simply
    // counts as not contained.
    EXPECT_EQ(contains(Collection::GetDictionaryOfViableItemIDs(ItemRarity::Common, 0, true)[std::string(ToString(category))]),
              c.filtered)
        << c.id << " level " << c.level << " copies " << c.copies;
    EXPECT_TRUE(contains(Collection::GetListOfViableItemIDsCategory(category, 0, false))) << c.id;
  }
}

TEST_F(QueriesTest, RandomItemsComeFromTheProcessSourceWithEqualChances) {
  std::map<std::string, int> drawn;
  constexpr int kDraws = 4000;
  for (int draw = 0; draw < kDraws; ++draw) ++drawn[Collection::GetRandomItem(CategoryName::Balls, 2, false)];
  // Exactly four distinct ids also rules out an empty answer among the draws.
  ASSERT_EQ(drawn.size(), 4u);
  for (const auto& [id, count] : drawn) {
    // Equal chances give about 1000 draws per ball; the margin of 150 is over five standard
    // deviations (about 27), so chance alone hardly ever fails this.
    EXPECT_GT(count, kDraws / 4 - 150) << id;
    EXPECT_LT(count, kDraws / 4 + 150) << id;
  }

  // Scripted values are used as positions in the candidate list: 2 gives Balls#2, then 0 gives
  // Balls#0.
  engine::Random::Script({2, 0});
  EXPECT_EQ(Collection::GetRandomItem(CategoryName::Balls, 2, false), "Balls#2");
  EXPECT_EQ(Collection::GetRandomItem(CategoryName::Balls, 2, false), "Balls#0");
}

}  // namespace
