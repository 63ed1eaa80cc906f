// The catalogue, the upgrade tables and the starting items the game ships with, checked against the rules the
// item code relies on, so that a content edit that breaks one fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItems.h"
#include "items/model/CustomizationStartingItems.h"
#include "items/upgrades/FullUpgradeStats.h"
#include "platform/engine/objects/Resources.h"
#include "platform/engine/text/JsonText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ShippedCatalogue.h"

namespace {

using Collection = CustomizationItemsCollection;

// Court indices run from 0 to one less than this, so 5 is the last valid one.
constexpr int kCourts = 6;
// The remote texts the item code reads: four upgrade tables and the starting items. Each must be
// present both on the server side and among the in-app defaults.
const std::vector<const char*> kRemoteKeys = {FullUpgradeStats::kCommonKey, FullUpgradeStats::kRareKey,
                                              FullUpgradeStats::kEpicKey, FullUpgradeStats::kCharactersKey,
                                              Collection::kStartingItemsKey};

// Loads the shipped content anew for each test and installs it in the static places the item code
// reads: the catalogue in the collection and the remote values behind RemoteConfigInstance. A
// failed ASSERT in either loader keeps the test body from running.
class ShippedContentTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadCatalogue();
    LoadRemoteValues();
  }

  void TearDown() override {
    // The static pointer refers to a member of this fixture, so it must be cleared before the
    // fixture is destroyed.
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = nullptr;
    EngineTest::TearDown();
  }

  // The catalogue object of the package the build made, as the game downloads it.
  void LoadCatalogue() {
    std::string error;
    const std::optional<nlohmann::json> data = rackshot::testing::ShippedCatalogueData(error);
    ASSERT_TRUE(data) << error;
    // The raw JSON is kept beside the parsed catalogue so that a test can count the records lost
    // in reading.
    stored_ = *data;
    catalogue_ = CustomizationItems::FromJson(stored_);
    // The first error is read only if the check fails, when the list is known not to be empty.
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    Collection::SetCustomizationItems(catalogue_);
  }

  // The values of the remote-configuration server's file, which must equal the in-app defaults.
  void LoadRemoteValues() {
    const auto server = engine::Resources::ReadContentFile("remote-config.json");
    const auto intro = engine::Resources::ReadContentFile("scenes/IntroScene.json");
    ASSERT_TRUE(server && intro);
    const nlohmann::json serverValues = engine::JsonText::Parse(*server);
    // The defaults are a list of key and value pairs, not an object keyed by name, hence the
    // search below.
    const nlohmann::json defaults =
        engine::JsonText::Parse(*intro)["QuorvaneGamesCloudRemoteConfig"]["defaultStringValues"];
    for (const char* key : kRemoteKeys) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(serverValues.contains(key) && serverValues[key].is_string());
      const std::string value = serverValues[key].get<std::string>();
      const auto entry = std::find_if(defaults.begin(), defaults.end(),
                                      [&](const nlohmann::json& e) { return e.value("key", "") == key; });
      // Has to be fatal, since the entry is dereferenced on the next line.
      ASSERT_NE(entry, defaults.end()) << "no in-app default";
      // A missing "value" becomes JSON null, which differs from any string and so fails the
      // comparison.
      EXPECT_EQ(entry->value("value", nlohmann::json()), value) << "the in-app default differs";
      // Stored as a remote value, so the item code meets these texts as if they had been fetched.
      remote_.values[key] = engine::cloud::ConfigValue(value, engine::cloud::ValueSource::Remote);
    }
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = &remote_;
  }

  // Gives the records of one category, or an empty list if the catalogue lacks it. The list is a
  // copy, but its pointers lead to the fixture's own records.
  std::vector<std::shared_ptr<CustomizationItem>> Items(CategoryName name) const {
    for (const CustomizationCategory& category : catalogue_.customizationCategories)
      if (category.categoryName == name) return category.customizationItems;
    return {};
  }

  nlohmann::json stored_;
  CustomizationItems catalogue_;
  rackshot::testing::ScriptedRemoteConfig remote_;
};

// Accepts letters and digits only, so a separator, dot or space is refused. An empty name passes,
// which is why the tests check for emptiness separately. The unsigned char parameter matters:
// isalnum is undefined for negative values.
bool SafeAssetName(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

TEST_F(ShippedContentTest, EveryCategoryIsThereInOrderWithTheIdsTheCodeNames) {
  std::vector<CategoryName> order;
  for (const CustomizationCategory& category : catalogue_.customizationCategories) order.push_back(category.categoryName);
  // The sequence is compared as well as the set, so moving a category fails even if nothing is
  // lost.
  EXPECT_EQ(order, (std::vector<CategoryName>{CategoryName::Balls, CategoryName::Sneakers, CategoryName::Boosters,
                                              CategoryName::Shirts, CategoryName::Shorts, CategoryName::Characters}));
  for (CategoryName category : order)
    for (int id : {0, 1}) {
      // Builds ids such as "Balls#0" and "Balls#1", so each category needs both records.
      const std::string itemId = std::string(ToString(category)) + "#" + std::to_string(id);
      EXPECT_NE(Collection::GetItemDataFromID(itemId), nullptr) << itemId;
    }
  // Every authored record was read: none repeated an id or failed to read.
  std::size_t authored = 0, read = 0;
  for (const auto& category : stored_["customizationCategories"]) authored += category["customizationItems"].size();
  for (const CustomizationCategory& category : catalogue_.customizationCategories) read += category.customizationItems.size();
  EXPECT_EQ(read, authored);
}

TEST_F(ShippedContentTest, RecordsKeepTheContentRules) {
  // Reads the tables through RemoteConfigInstance, so it works only after the fixture has
  // installed the remote values.
  const auto tables = FullUpgradeStats::FromRemoteValues();
  ASSERT_TRUE(tables.has_value());
  for (const CustomizationCategory& category : catalogue_.customizationCategories) {
    bool commonAtFirstCourt = false;
    for (std::size_t index = 0; index < category.customizationItems.size(); ++index) {
      const CustomizationItem& item = *category.customizationItems[index];
      SCOPED_TRACE(item.ItemID());
      // The order number is the one-based position in the category: the record at index 0 has
      // order 1. Inserting a record means renumbering those after it.
      EXPECT_EQ(item.Order(), static_cast<int>(index) + 1);
      EXPECT_FALSE(item.Visible());
      EXPECT_EQ(item.ItemLevel(), 1);
      EXPECT_EQ(item.AmountOfCopies(), 0);
      EXPECT_GE(item.Version(), 1u);
      EXPECT_FALSE(item.ItemName().empty());
      EXPECT_FALSE(item.description.empty());
      EXPECT_TRUE(item.CourtIndex() >= 0 && item.CourtIndex() < kCourts);
      // Holds in both directions: record 0 must be a starter and no other record may be.
      EXPECT_EQ(item.Starter(), item.ID() == 0);
      // Gathers over the whole category whether at least one Common record belongs to court 0; the
      // result is checked after the loop.
      commonAtFirstCourt |= item.GetItemRarity() == ItemRarity::Common && item.CourtIndex() == 0;
      // The asset names become package addresses.
      EXPECT_TRUE(SafeAssetName(item.AssetStrings().mainTexName) && SafeAssetName(item.AssetStrings().templateName));
      // A character needs a template name and may leave the texture name empty. Other items need a
      // texture name, must have no template, and are limited to three rarities.
      if (item.IsCharacter()) {
        EXPECT_FALSE(item.AssetStrings().templateName.empty());
      } else {
        EXPECT_TRUE(item.AssetStrings().templateName.empty());
        EXPECT_FALSE(item.AssetStrings().mainTexName.empty());
        EXPECT_TRUE(item.GetItemRarity() == ItemRarity::Common || item.GetItemRarity() == ItemRarity::Rare ||
                    item.GetItemRarity() == ItemRarity::Epic);
      }
      if (item.Upgradeable()) {
        // An upgradeable record needs one skill list per level its table reaches: a table ending
        // at level 5 calls for five lists. Adding a row to a table therefore means extending the
        // records that use it.
        const int maxLevel = tables->GetStatsForCategory(item.ItemCategory())->GetUpgradeRarety(item.GetItemRarity()).maxLevel;
        EXPECT_EQ(static_cast<int>(item.itemSkillsByLevel.size()), maxLevel);
      } else {
        EXPECT_EQ(item.itemSkillsByLevel.size(), 1u);
      }
      // Each level carries the same skills as the first, in the same order, none lower and more in all.
      ASSERT_FALSE(item.itemSkillsByLevel.empty());
      // Starting from 0 lets the first level go through the same strict check as the later ones.
      int previousTotal = 0;
      for (std::size_t level = 0; level < item.itemSkillsByLevel.size(); ++level) {
        const std::vector<ItemSkill>& skills = item.itemSkillsByLevel[level].list;
        const std::vector<ItemSkill>& first = item.itemSkillsByLevel[0].list;
        EXPECT_TRUE(!skills.empty() && skills.size() <= 3) << "level " << level + 1;
        // Fatal because the loop below indexes the first level's and the previous level's lists
        // with the same position.
        ASSERT_EQ(skills.size(), first.size());
        int total = 0;
        for (std::size_t s = 0; s < skills.size(); ++s) {
          EXPECT_EQ(skills[s].SkillKey(), first[s].SkillKey());
          EXPECT_GE(static_cast<int>(skills[s].SkillKey()), 0);
          // The upper bound matches the five-element totals array that the starting items test
          // indexes by skill key.
          EXPECT_LE(static_cast<int>(skills[s].SkillKey()), 4);
          if (level > 0) {
            EXPECT_GE(skills[s].SkillValue(), item.itemSkillsByLevel[level - 1].list[s].SkillValue());
          }
          EXPECT_GT(skills[s].SkillValue(), 0);
          total += skills[s].SkillValue();
        }
        // A level may keep some skills unchanged but has to raise at least one: 3 and 2 may become
        // 3 and 3, but not stay 3 and 2.
        EXPECT_GT(total, previousTotal) << "level " << level + 1;
        previousTotal = total;
      }
    }
    EXPECT_TRUE(commonAtFirstCourt) << ToString(category.categoryName);
  }
  const auto boosters = Items(CategoryName::Boosters);
  EXPECT_GE(boosters.size(), 3u);
  // Boosters are the one category whose records must all be non-upgradeable, so by the check above
  // each has a single skill list.
  for (const auto& booster : boosters) EXPECT_FALSE(booster->Upgradeable()) << booster->ItemID();
}

TEST_F(ShippedContentTest, UpgradeTablesRunFromLevelOneWithoutGaps) {
  for (const char* key : {FullUpgradeStats::kCommonKey, FullUpgradeStats::kRareKey, FullUpgradeStats::kEpicKey,
                          FullUpgradeStats::kCharactersKey}) {
    SCOPED_TRACE(key);
    const auto table = UpgradeCostData::FromJsonText(key, remote_.values[key].StringValue());
    ASSERT_TRUE(table.has_value());
    // Two rows are the least that offer a step: level 1 and the level reached from it.
    ASSERT_GE(table->upgradeCost.size(), 2u);
    for (std::size_t row = 0; row < table->upgradeCost.size(); ++row) {
      const UpgradeCost& cost = table->upgradeCost[row];
      // Levels have to follow the row positions, so a gap, a repeat or a table starting at level 2
      // fails here.
      EXPECT_EQ(cost.level, static_cast<int>(row) + 1);
      // The first row has no predecessor to compare with.
      if (row == 0) continue;
      const UpgradeCost& before = table->upgradeCost[row - 1];
      // Cards and price must both rise strictly; two levels at equal cost are refused.
      EXPECT_GT(cost.cardsNeeded, before.cardsNeeded) << "level " << cost.level;
      EXPECT_GT(cost.price, before.price) << "level " << cost.level;
    }
  }
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(ShippedContentTest, StartingItemsAreOneStarterPerCategoryWithBalancedSkills) {
  const auto starting = CustomizationStartingItems::FromJsonText(remote_.values[Collection::kStartingItemsKey].StringValue());
  ASSERT_TRUE(starting.has_value());
  std::set<CategoryName> categories;
  // Sums the skill values of all starting items, with the numeric skill key as index.
  std::array<int, 5> totals{};
  for (const CustomizationStartingItem& entry : starting->defaultDataList) {
    SCOPED_TRACE(entry.id);
    const auto item = Collection::GetItemDataFromID(entry.id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Starter());
    // The insertion reports false when the category is already in the set, which exposes a second
    // item of it.
    EXPECT_TRUE(categories.insert(item->ItemCategory()).second) << "a second item of its category";
    // Only the booster entry comes with copies, 3 of them; the other items start with none.
    EXPECT_EQ(entry.amount, item->ItemCategory() == CategoryName::Boosters ? 3 : 0);
    for (const ItemSkill& skill : item->ItemSkills()) totals[static_cast<std::size_t>(skill.SkillKey())] += skill.SkillValue();
  }
  // Together with the check for repeats, six means that every category in the catalogue has its
  // starter.
  EXPECT_EQ(categories.size(), 6u);
  for (std::size_t key = 0; key < totals.size(); ++key) {
    // Bounds are inclusive: each skill must total between 5 and 20 across the starting items at
    // level 1, so no skill is left at zero.
    EXPECT_GE(totals[key], 5) << ToString(static_cast<SkillKey>(key));
    EXPECT_LE(totals[key], 20) << ToString(static_cast<SkillKey>(key));
  }
}

}  // namespace
