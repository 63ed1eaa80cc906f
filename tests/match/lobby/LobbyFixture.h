#pragma once
// What the lobby tests share: a home scene holding the versus menus as the game builds them, the item
// collection over a catalogue of four boosters, the item query with local thumbnails, the skill totals, the
// analytics sender, an opponent holder with its model, scripted remote values and the player's store.
//
// The boosters, in catalogue order: B0 "Boosters#0" (starter, Common, +1 speed), B1 "Boosters#1" (Common,
// +2 accuracy), B2 "Boosters#2" (Rare, +5 accuracy), B3 "Boosters#3" (Epic, +3 luck). Nobody owns anything
// until a test says so.

#include <memory>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/values/IntVariable.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/runtime/ItemBase.h"
#include "items/thumbs/ThumbsManager.h"
#include "match/lobby/VSController.h"
#include "match/skills/SkillsController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObjects.h"
#include "scenes/UiBuilder.h"
#include "scenes/VersusMenus.h"
#include "shell/menus/MenuManager.h"
#include "tests/support/ScriptedRemoteConfig.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

class LobbyFixture : public ServicesTest {
 protected:
  static constexpr int kBoosters = 4;
  // Another menu of the scene, where the lobby returns to.
  static constexpr const char* kHomeMenu = "Home";

  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore("lobby-player");
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = &remote_;
    Zorvatti::Analytics::AnalyticsManager::tutorialFinishedHook = [] { return true; };
    CustomizationItemsCollection::allCustomizationItems = Catalogue(kBoosters);
    auto textures = std::make_unique<ThumbsTexturesAssetPackageSO>();
    textures->Load(Thumbs(kBoosters));
    engine::Assets::Add("LobbyThumbs", std::move(textures));
  }
  void TearDown() override {
    Zorvatti::Analytics::AnalyticsManager::tutorialFinishedHook = {};
    QuorvaneGamesCloudRemoteConfig::RemoteConfigInstance = nullptr;
    ServicesTest::TearDown();
  }

  // The booster records B0..B(count - 1), with one #0 item in every other category.
  static std::shared_ptr<CustomizationItems> Catalogue(int count) {
    struct Booster {
      ItemRarity rarity;
      SkillKey skill;
      int value;
      bool starter;
    };
    const Booster boosters[kBoosters] = {{ItemRarity::Common, SkillKey::Speed, 1, true},
                                         {ItemRarity::Common, SkillKey::Accuracy, 2, false},
                                         {ItemRarity::Rare, SkillKey::Accuracy, 5, false},
                                         {ItemRarity::Epic, SkillKey::Luck, 3, false}};
    auto catalogue = std::make_shared<CustomizationItems>();
    for (CategoryName category : {CategoryName::Balls, CategoryName::Boosters, CategoryName::Characters}) {
      CustomizationCategory entry;
      entry.categoryName = category;
      const int items = category == CategoryName::Boosters ? count : 1;
      for (int id = 0; id < items; ++id) {
        auto record = std::make_shared<CustomizationItem>();
        record->itemCategory = category;
        record->id = id;
        record->order = id + 1;
        record->itemName = {std::string(ToString(category)) + " " + std::to_string(id)};
        record->itemRarity = ItemRarity::Common;
        record->itemSkillsByLevel.resize(1);
        if (category == CategoryName::Boosters) {
          record->itemRarity = boosters[id].rarity;
          record->starter = boosters[id].starter;
          record->itemSkillsByLevel[0].list = {ItemSkill(boosters[id].skill, boosters[id].value)};
        }
        entry.customizationItems.push_back(std::move(record));
      }
      catalogue->customizationCategories.push_back(std::move(entry));
    }
    return catalogue;
  }

  // Builds the home scene's lobby part and lets it start.
  void BuildScene() {
    LoadScene("Lobby", [this] {
      collection_ = engine::GameObject::Create("Items")->AddComponent<CustomizationItemsCollection>();
      engine::GameObject::Create("SetUpDataResolver")->AddComponent<SetUpDataResolver>();
      auto* thumbs = engine::GameObject::Create("ThumbsManager")->AddComponent<ThumbsManager>();
      thumbs->textureThumbsAssetPackages = {engine::Assets::Get<ThumbsTexturesAssetPackageSO>("LobbyThumbs")};
      skills_ = engine::GameObject::Create("Skills")->AddComponent<SkillsController>();
      engine::GameObject* analytics = engine::GameObject::Create("AnalyticsManager");
      auto* manager = analytics->AddComponent<Zorvatti::Analytics::AnalyticsManager>();
      manager->cloudAnalytics = analytics->AddComponent<QuorvaneGamesCloudAnalytics>();
      manager->coinsSO = engine::Assets::Get<IntVariable>("Coins");
      manager->diamondsSO = engine::Assets::Get<IntVariable>("Diamonds");
      manager->trophiesSO = engine::Assets::Get<IntVariable>("Trophies");

      engine::ui::Canvas* canvas = engine::ui::UiObjects::CreateCanvas("Canvas", 10);
      engine::Transform* menus = scenes::Place("Menus", canvas->transform(), {0.f, 0.f}, {1.f, 1.f})->transform();
      engine::Transform* popups = scenes::Place("Popups", canvas->transform(), {0.f, 0.f}, {1.f, 1.f})->transform();
      scenes::Panel(kHomeMenu, menus, false);
      scenes::MenuRegistry(menus, popups, kHomeMenu);
      lobby_ = scenes::BuildVersusMenus(menus);
      // The opponent holder with the opponent's model (its animator at child 0 of child 0).
      holder_ = engine::GameObject::Create("CPUPlayerHolder")->transform();
      engine::GameObject* model = engine::GameObject::Create("Model", holder_);
      opponent_ = engine::GameObject::Create("Rig", model->transform())->AddComponent<engine::anim::Animator>();
      opponent_->SetController("CharacterMainMenu");
      lobby_->cpuPlayerHolder = holder_;
      lobby_->cpuPlayerHolderTournaments = holder_;
    });
    Step(2);
    ASSERT_NE(lobby_, nullptr);
    skills_->ResetSkills();
  }

  // The player owns the booster with that many copies.
  void Own(int booster, int copies) { collection_->AddItemToCollection(BoosterID(booster), copies); }
  // The current line-up wears the booster, whose skills are then in the totals (as the customization has them).
  void WearBooster(int booster) {
    auto lineUps = std::make_shared<InvertoryList>();
    lineUps->AddInvertory(CustomizationItemsCollection::kDefaultInvertoryName);
    auto record = CustomizationItemsCollection::GetItemDataFromID(BoosterID(booster));
    lineUps->AddItemToCurrentInvertory(std::make_shared<ItemBase>(record), nullptr);
    CustomizationItemsCollection::characterSetUpData = std::move(lineUps);
    skills_->AddSkills(record->ItemSkills());
  }
  void SetRemote(const std::string& key, const std::string& text) {
    remote_.values[key] = engine::cloud::ConfigValue(text, engine::cloud::ValueSource::Remote);
  }

  // Opens the regular menu and waits for its booster cards.
  void OpenMenu(const char* menu = VSController::kMenu) {
    MenuManager::Instance()->OpenMenuImmediately(menu);
    Step(kBoosters + 4);
  }

  // Leaves the lobby for the other menu (its close action runs).
  void CloseMenu() {
    MenuManager::Instance()->OpenMenuImmediately(kHomeMenu);
    Step(30);
  }

  static std::string BoosterID(int booster) { return "Boosters#" + std::to_string(booster); }
  // The booster id on each slot's card ("" for an empty slot).
  std::vector<std::string> CardIDs() const {
    std::vector<std::string> ids;
    for (const auto& card : lobby_->cards()) ids.push_back(card && card->item ? card->item->ItemID() : "");
    return ids;
  }
  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (const auto& card : lobby_->cards()) marks.push_back(card && card->equippedHolder->activeSelf());
    return marks;
  }

  VSController& lobby() { return *lobby_; }
  SkillsController& skills() { return *skills_; }
  CustomizationItemsCollection& collection() { return *collection_; }
  engine::Transform& holder() { return *holder_; }
  engine::anim::Animator& opponent() { return *opponent_; }

 private:
  static nlohmann::json Thumbs(int count) {
    nlohmann::json pairs = nlohmann::json::array();
    for (int id = 0; id < count; ++id)
      pairs.push_back({{"key", "boosters#" + std::to_string(id)}, {"texture", "Booster" + std::to_string(id)}});
    return {{"remotelyLoaded", false}, {"textureThumbs", pairs}};
  }

  ScriptedRemoteConfig remote_;
  VSController* lobby_ = nullptr;
  SkillsController* skills_ = nullptr;
  CustomizationItemsCollection* collection_ = nullptr;
  engine::Transform* holder_ = nullptr;
  engine::anim::Animator* opponent_ = nullptr;
};

}  // namespace rackshot::testing
