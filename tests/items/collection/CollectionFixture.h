#pragma once
// The collection component on an object of a loaded scene, over the player's store (signed in, cloud mirror
// on), with a small catalogue and upgrade tables built here, and both badge events recorded as texts:
// "Balls 1 0" (category, new, upgradable) and "total 1 0".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItems.h"
#include "items/upgrades/FullUpgradeStats.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace collectiontest {

using Collection = CustomizationItemsCollection;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

struct Spec {
  int id;
  ItemRarity rarity;
  int court;
  int levels;
  bool upgradable = true;
};

// Level n of every item raises accuracy by n and speed by 2n.
inline std::shared_ptr<CustomizationItem> MakeItem(CategoryName category, const Spec& spec) {
  auto item = std::make_shared<CustomizationItem>();
  item->itemName = {std::string(ToString(category)) + " " + std::to_string(spec.id)};
  item->itemCategory = category;
  item->id = spec.id;
  item->version = 1;
  item->courtIndex = spec.court;
  item->itemRarity = spec.rarity;
  for (int level = 1; level <= spec.levels; ++level)
    item->itemSkillsByLevel.push_back({{ItemSkill(SkillKey::Accuracy, level), ItemSkill(SkillKey::Speed, 2 * level)}});
  item->upgradable = spec.upgradable;
  item->order = spec.id + 1;
  return item;
}

// Every item has 3 levels unless said otherwise; Balls#2 has 5, more than its table reaches.
inline CustomizationItems Catalogue() {
  using R = ItemRarity;
  const std::vector<std::pair<CategoryName, std::vector<Spec>>> categories = {
      {CategoryName::Balls, {{0, R::Common, 0, 3}, {1, R::Rare, 2, 3}, {2, R::Common, 1, 5}, {3, R::Legendary, 0, 3}}},
      {CategoryName::Sneakers, {{0, R::Common, 0, 3}}},
      {CategoryName::Boosters, {{0, R::Common, 0, 3}, {1, R::Rare, 1, 3}}},
      {CategoryName::Shirts, {{0, R::Common, 0, 3}, {1, R::Epic, 1, 3}}},
      {CategoryName::Shorts, {{0, R::Common, 0, 3}, {1, R::Common, 0, 3, false}}},
      {CategoryName::Characters, {{0, R::Common, 0, 3}, {1, R::Rare, 3, 3}}},
  };
  CustomizationItems catalogue;
  for (const auto& [name, specs] : categories) {
    CustomizationCategory category{name, {}};
    for (const Spec& spec : specs) category.customizationItems.push_back(MakeItem(name, spec));
    catalogue.customizationCategories.push_back(std::move(category));
  }
  return catalogue;
}

inline UpgradeCostData Table(std::vector<UpgradeCost> steps) {
  UpgradeCostData table;
  table.upgradeCost.push_back({});  // the level-1 row
  table.upgradeCost.back().level = 1;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    steps[step].level = static_cast<int>(step) + 2;
    table.upgradeCost.push_back(steps[step]);
  }
  return table;
}

// Common 10/200 then 20/500 coins; rare and epic dearer; characters 5/20 then 10/50 gems. Every table ends at 3.
inline FullUpgradeStats Tables() {
  return FullUpgradeStats(Table({{10, 200, false}, {20, 500, false}}), Table({{10, 300, false}, {20, 600, false}}),
                          Table({{15, 400, false}, {30, 800, false}}), Table({{5, 20, false}, {10, 50, false}}));
}

class CollectionTest : public rackshot::testing::ServicesTest {
 protected:
  static constexpr const char* kUser = "collection-player";

  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    Collection::SetCustomizationItems(Catalogue());
    Collection::SetFullUpgradeStats(Tables());
    LoadScene("Collection", [this] {
      collection_ = engine::GameObject::Create("Collection")->AddComponent<CustomizationItemsCollection>();
    });
    Step();
    subscriptions_.push_back(collection_->notificationsUpdate.Subscribe([this](CategoryName category, int fresh, int up) {
      heard_.push_back(std::string(ToString(category)) + " " + std::to_string(fresh) + " " + std::to_string(up));
    }));
    subscriptions_.push_back(collection_->notificationsTotalUpdate.Subscribe([this](int fresh, int up) {
      heard_.push_back("total " + std::to_string(fresh) + " " + std::to_string(up));
    }));
  }

  void TearDown() override {
    subscriptions_.clear();
    ServicesTest::TearDown();
  }

  CustomizationItemsCollection* collection() { return collection_.get(); }
  static CustomizationItem& Item(const std::string& id) { return *Collection::GetItemDataFromID(id); }

  // The next start of the game over the same store: fresh catalogue records, the items restored.
  static void Restore() {
    Collection::SetCustomizationItems(Catalogue());
    Collection::itemCollectionStrings.clear();
    Collection::newAvailableItems.clear();
    Collection::InitializeCollection();
  }

  // The stored "ItemCollection", or "<none>" when there is no such key.
  static std::string Stored(const std::string& key = Collection::kItemCollectionKey) {
    return engine::LocalSettings::HasKey(key) ? Prefs::GetString(key) : "<none>";
  }

  // Uploads of any document made so far.
  std::size_t Uploads() {
    Step(2);
    return engine::cloud::CloudServices::localDatabase()->CountCalls("set");
  }

  std::vector<std::string> TakeHeard() { return std::exchange(heard_, {}); }

  std::vector<std::string> heard_;

 private:
  engine::Ref<CustomizationItemsCollection> collection_;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace collectiontest
