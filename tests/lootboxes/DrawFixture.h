#pragma once
// The home scene's loot-box helper over the player's store, beside the collection, a header with the shipped
// wallet, and the global values (whose video answer a test sets). The catalogue is small and built here:
//
//   common:    Balls#0 Sneakers#0 Shirts#0 Shorts#0 Boosters#0 Characters#0   (court 1)
//   rare:      Balls#1 Shirts#1 Boosters#1                                    (court 1)
//   epic:      Sneakers#1 (court 2), Shirts#2 Characters#1                    (court 1)
//   legendary: Balls#2                                                         (court 3)
//
// Box kinds are made per test from one court entry; every chance is 0 unless the test sets it.

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/IntVariable.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "match/skills/SkillsConfigSO.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/settings/LocalSettings.h"
#include "shell/header/HeaderController.h"
#include "tests/items/collection/CollectionFixture.h"
#include "tests/support/ServicesTest.h"

namespace drawtest {

using Collection = CustomizationItemsCollection;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

inline CustomizationItems Catalogue() {
  using R = ItemRarity;
  using collectiontest::Spec;
  const std::vector<std::pair<CategoryName, std::vector<Spec>>> categories = {
      {CategoryName::Balls, {{0, R::Common, 0, 3}, {1, R::Rare, 0, 3}, {2, R::Legendary, 2, 3}}},
      {CategoryName::Sneakers, {{0, R::Common, 0, 3}, {1, R::Epic, 1, 3}}},
      {CategoryName::Boosters, {{0, R::Common, 0, 3}, {1, R::Rare, 0, 3}}},
      {CategoryName::Shirts, {{0, R::Common, 0, 3}, {1, R::Rare, 0, 3}, {2, R::Epic, 0, 3}}},
      {CategoryName::Shorts, {{0, R::Common, 0, 3}}},
      {CategoryName::Characters, {{0, R::Common, 0, 3}, {1, R::Epic, 0, 3}}},
  };
  CustomizationItems catalogue;
  for (const auto& [name, specs] : categories) {
    CustomizationCategory category{name, {}};
    for (const Spec& spec : specs) category.customizationItems.push_back(collectiontest::MakeItem(name, spec));
    catalogue.customizationCategories.push_back(std::move(category));
  }
  return catalogue;
}

class DrawTest : public rackshot::testing::ServicesTest {
 protected:
  static constexpr const char* kUser = "lootbox-player";

  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    Collection::SetCustomizationItems(Catalogue());
    Collection::SetFullUpgradeStats(collectiontest::Tables());
    skills_ = engine::Assets::Add("TestBoxSkills", std::make_unique<SkillsConfigSO>());
    SetCoolnessBonus(15.f);
    LoadScene("Home", [this] {
      collection_ = engine::GameObject::Create("Items")->AddComponent<Collection>();
      engine::GameObject::Create("Globals")->AddComponent<GlobalVariables>();
      auto* header = engine::GameObject::Create("Header")->AddComponent<HeaderController>();
      header->coinsSO = engine::Assets::Get<IntVariable>("Coins");
      header->diamondsSO = engine::Assets::Get<IntVariable>("Diamonds");
      helper_ = engine::GameObject::Create("LootBoxes")->AddComponent<LootBoxRewardsHelper>();
    });
    Step(2);
    helper_->skillsConfigSO = skills_;
    GlobalVariables::packAdditionalItemVideoAvailable = [this] { return videoReady_; };
  }

  // The coins bonus of a player whose coolness total is 0.
  void SetCoolnessBonus(float percent) {
    SkillsConfigSO::CoolnessConfig row;
    row.skillRanges = {0, 1000};
    row.boostPercent = percent;
    skills_->coolnessConfig = {row};
  }

  // A box kind named id with one entry for the court, in the helper's catalogue.
  LootBoxData& AddKind(const std::string& id, const LootBoxLevelParams& court) {
    auto* entry = engine::Assets::Add("TestBox_" + id, std::make_unique<LootBoxDataSO>());
    entry->lootBoxData.emplace();
    entry->lootBoxData->lootBoxID = id;
    entry->lootBoxData->lootBoxName = id;
    entry->lootBoxData->levelParams = {court};
    helper()->lootBoxReferenceListSO.push_back(entry);
    return *entry->lootBoxData;
  }

  static LootBoxLevelParams Court(int number) {
    LootBoxLevelParams court;
    court.levelName = "Court " + std::to_string(number);
    court.levelID = number;
    court.commonBoostersAmountMin = court.commonBoostersAmountMax = 1;
    return court;
  }

  // The player owns the item at its last level, so no box draws it again.
  void Maxed(const std::string& id) {
    collection_->AddItemToCollection(id, 1);
    Collection::SetItemLevel(*Collection::GetItemDataFromID(id), 3);
  }

  static std::string Stored() {
    return engine::LocalSettings::HasKey(LootBoxRewardsHelper::kUnfinishedLootBoxKey)
               ? Prefs::GetString(LootBoxRewardsHelper::kUnfinishedLootBoxKey)
               : "<none>";
  }

  LootBoxRewardsHelper* helper() { return helper_.get(); }
  CustomizationItemsCollection* collection() { return collection_.get(); }

  bool videoReady_ = false;
  SkillsConfigSO* skills_ = nullptr;

 private:
  engine::Ref<LootBoxRewardsHelper> helper_;
  engine::Ref<CustomizationItemsCollection> collection_;
};

}  // namespace drawtest
