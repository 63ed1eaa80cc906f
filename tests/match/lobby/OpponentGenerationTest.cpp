// The computer opponent made up before the versus lobby: the rarity tier from the court's next target value, the
// items drawn up to it, the skill totals at levels drawn around the player's, the name, the trophies, the
// booster's difficulty modifier and the outfit handed to the lobby's opponent model. Draws are scripted.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/IntVariable.h"
#include "match/lobby/CpuVisualConfig.h"
#include "platform/engine/Random.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/Resources.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "shell/header/HeaderController.h"
#include "tests/items/dressing/DressingFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using Collection = CustomizationItemsCollection;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

struct Entry {
  CategoryName category;
  int id;
  ItemRarity rarity;
  int court;
  // One skill per level: level i + 1 gives levels[i] of the key.
  SkillKey key = SkillKey::Speed;
  std::vector<int> levels = {1};
};

std::shared_ptr<CustomizationItems> Catalogue(const std::vector<Entry>& entries) {
  auto catalogue = std::make_shared<CustomizationItems>();
  std::map<CategoryName, std::size_t> slots;
  for (const Entry& entry : entries) {
    if (!slots.contains(entry.category)) {
      slots[entry.category] = catalogue->customizationCategories.size();
      catalogue->customizationCategories.push_back({entry.category, {}});
    }
    auto record = std::make_shared<CustomizationItem>();
    record->itemCategory = entry.category;
    record->id = entry.id;
    record->itemName = {std::string(ToString(entry.category)) + std::to_string(entry.id)};
    record->itemRarity = entry.rarity;
    record->courtIndex = entry.court;
    for (int value : entry.levels) record->itemSkillsByLevel.push_back({{ItemSkill(entry.key, value)}});
    catalogue->customizationCategories[slots[entry.category]].customizationItems.push_back(std::move(record));
  }
  return catalogue;
}

// One Common item of court 0 per category, #0, each with one level of one skill: what a Setup draws when the
// scripted picks are all 0. The booster is left to each test.
std::vector<Entry> Basics() {
  return {{CategoryName::Balls, 0, ItemRarity::Common, 0, SkillKey::Accuracy, {3}},
          {CategoryName::Shirts, 0, ItemRarity::Common, 0, SkillKey::Speed, {5}},
          {CategoryName::Shorts, 0, ItemRarity::Common, 0, SkillKey::Stamina, {7}},
          {CategoryName::Sneakers, 0, ItemRarity::Common, 0, SkillKey::Coolness, {11}},
          {CategoryName::Characters, 0, ItemRarity::Common, 0, SkillKey::Luck, {13}},
          {CategoryName::Characters, 1, ItemRarity::Common, 0, SkillKey::Luck, {17}}};
}

class OpponentGenerationTest : public rackshot::testing::DressingFixture {
 protected:
  void SetUp() override {
    DressingFixture::SetUp();
    OpenPlayerStore("opponent-player");
    order_ = engine::Assets::Add("AIGamesOrder", std::make_unique<AIGamesOrder>());
    order_->addAmountForBoostersTier1 = 1;
    order_->addAmountForBoostersTier2 = 2;
    order_->addAmountForBoostersTier3 = 3;
    // Court 0: 0 to 8 in order, so the stored position is the next value; court 1: all equal.
    order_->aIGamesData.gamesArray = {{"Court 1", {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {"Court 2", {4, 4, 4}}};
    order_->initializationStatus = AIGamesOrder::kParsed;
    names_ = engine::Assets::Add("CPUNamesSO", std::make_unique<CPUNamesSO>());
    names_->maleNames = {"Anton", "Bram", "Cyrus"};

    trophies_ = engine::Assets::Add("OpponentTestTrophies", std::make_unique<IntVariable>());
    engine::GameObject* header = engine::GameObject::Create("Header");
    header->AddComponent<HeaderController>()->trophiesSO = trophies_;

    engine::GameObject* holder = engine::GameObject::Create("CPUPlayerHolder");
    holder->AddComponent<CustomizationPlayerHolder>(true, true);
    config_ = holder->AddComponent<CpuVisualConfig>();
    const auto text = [](const std::string& name) {
      return engine::GameObject::Create(name)->AddComponent<engine::ui::Text>();
    };
    const auto bar = [this](const std::string& name) {
      engine::GameObject* object = engine::GameObject::Create(name);
      auto* handler = object->AddComponent<ProgressBarHandler>();
      handler->progressBar = object->AddComponent<engine::ui::Image>();
      handler->maxValueInt = barMax_;
      return handler;
    };
    barMax_ = engine::Assets::Add("OpponentTestBarMax", std::make_unique<IntVariable>());
    barMax_->SetValue(100);
    config_->speedValueText = text("Speed");
    config_->accuracyValueText = text("Accuracy");
    config_->coolnessValueText = text("Coolness");
    config_->luckValueText = text("Luck");
    config_->staminaValueText = text("Stamina");
    config_->speedProgressBar = bar("SpeedBar");
    config_->accuracyProgressBar = bar("AccuracyBar");
    config_->coolnessProgressBar = bar("CoolnessBar");
    config_->luckProgressBar = bar("LuckBar");
    config_->staminaProgressBar = bar("StaminaBar");
    config_->trophiesValueText = text("Trophies");
    config_->cpuNameText = text("Name");
  }

  void UseCatalogue(const std::vector<Entry>& entries) { Collection::allCustomizationItems = Catalogue(entries); }

  // The next position of court 0 and of court 1.
  static void StorePositions(int court0, int court1) {
    Prefs::SetString(AIGamesData::kIndexDocument, AIGamesData::kIndexKey,
                     std::to_string(court0) + "#" + std::to_string(court1));
  }

  // Setup's draws in order when every category has items: the picks of ball, shirt, shorts and sneakers, the
  // booster's (none on item court 0), the character's 0..99, a level for each of the six items found in the
  // catalogue, the name and the trophies.
  struct Draws {
    int ball = 0, shirt = 0, shorts = 0, sneakers = 0;
    std::optional<int> booster;
    int character = 99;  // "Characters#0"
    std::vector<int> levels = {1, 1, 1, 1, 1, 1};
    int name = 0;
    int trophies = 0;
  };
  static void Script(const Draws& d) {
    std::vector<double> draws = {double(d.ball), double(d.shirt), double(d.shorts), double(d.sneakers)};
    if (d.booster) draws.push_back(*d.booster);
    draws.push_back(d.character);
    for (int level : d.levels) draws.push_back(level);
    draws.push_back(d.name);
    draws.push_back(d.trophies);
    engine::Random::Script(draws);
  }

  static std::string Shown(const engine::Ref<engine::ui::TextGraphic>& text) { return text->text(); }

  AIGamesOrder* order_ = nullptr;
  CPUNamesSO* names_ = nullptr;
  IntVariable* trophies_ = nullptr;
  IntVariable* barMax_ = nullptr;
  CpuVisualConfig* config_ = nullptr;
};

TEST_F(OpponentGenerationTest, TheRarityTierFollowsTheThirdOfTheCourtsRangeTheNextValueLiesIn) {
  // No balls at all: the fallback's error line names the tier the draw was allowed.
  UseCatalogue(Basics());
  const struct {
    int court, position, expectedTier;
  } cases[] = {
      {0, 0, 1}, {0, 2, 1}, {0, 3, 2}, {0, 5, 2}, {0, 6, 3}, {0, 8, 3},
      {1, 0, 1},  // all equal: a third of one above the minimum is already above the value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("court " + std::to_string(c.court) + " position " + std::to_string(c.position));
    log().Clear();
    StorePositions(c.court == 0 ? c.position : 0, c.court == 1 ? c.position : 0);
    const std::string stored = Prefs::GetString(AIGamesData::kIndexKey, "");
    engine::Random::ClearScript();
    config_->Setup(c.court, 1, 5, true, 0);
    const char* tiers[] = {"", "Common", "Rare", "Epic"};
    EXPECT_TRUE(log().ContainsError(std::string("[CpuVisualConfig] Error - za max rarity: ") + tiers[c.expectedTier] +
                                    " i kategoriju: Boosters i court index: 3 nema nijedan item, hardkodiram defaultni"));
    EXPECT_EQ(Prefs::GetString(AIGamesData::kIndexKey, ""), stored) << "the peek moves no position";
  }
}

TEST_F(OpponentGenerationTest, AnItemIsDrawnWithEqualChanceAmongEveryAllowedRarityOnTheCourt) {
  UseCatalogue({{CategoryName::Balls, 0, ItemRarity::Common, 0},
                {CategoryName::Balls, 1, ItemRarity::Rare, 1},
                {CategoryName::Balls, 2, ItemRarity::Epic, 5},
                {CategoryName::Balls, 3, ItemRarity::Legendary, 0},
                {CategoryName::Balls, 4, ItemRarity::Common, 3}});
  // Scripted picks index the union in rarity order, then catalogue order.
  engine::Random::Script({0, 1, 2});
  EXPECT_EQ(config_->ResolveID(3, 5, CategoryName::Balls), "Balls#0");
  EXPECT_EQ(config_->ResolveID(3, 5, CategoryName::Balls), "Balls#4");
  EXPECT_EQ(config_->ResolveID(3, 5, CategoryName::Balls), "Balls#1");

  const struct {
    int maxRarity, court;
    std::set<std::string> drawn;
  } cases[] = {
      {2, 2, {"Balls#0", "Balls#1"}},
      {1, 5, {"Balls#0", "Balls#4"}},
      {3, 5, {"Balls#0", "Balls#1", "Balls#2", "Balls#4"}},
      {2, 0, {"Balls#0"}},
  };
  engine::Random::InitState(7);
  for (const auto& c : cases) {
    SCOPED_TRACE("max rarity " + std::to_string(c.maxRarity) + " court " + std::to_string(c.court));
    std::map<std::string, int> counts;
    const int draws = 400 * static_cast<int>(c.drawn.size());
    for (int i = 0; i < draws; ++i) ++counts[config_->ResolveID(c.maxRarity, c.court, CategoryName::Balls)];
    std::set<std::string> drawn;
    for (const auto& [id, count] : counts) {
      drawn.insert(id);
      EXPECT_NEAR(count, 400, 80) << id;
    }
    EXPECT_EQ(drawn, c.drawn);
  }
}

TEST_F(OpponentGenerationTest, ACategoryWithoutAnAllowedItemGivesItsFirstIdWithAnErrorLine) {
  UseCatalogue({{CategoryName::Shirts, 0, ItemRarity::Rare, 0}, {CategoryName::Shirts, 1, ItemRarity::Common, 4}});
  engine::Random::ClearScript();
  EXPECT_EQ(config_->ResolveID(1, 2, CategoryName::Shirts), "Shirts#0");
  EXPECT_TRUE(log().ContainsError("[CpuVisualConfig] Error - za max rarity: Common i kategoriju: Shirts i court "
                                  "index: 2 nema nijedan item, hardkodiram defaultni"));
  EXPECT_EQ(config_->ResolveID(2, 3, CategoryName::Sneakers), "Sneakers#0");
  EXPECT_TRUE(log().ContainsError("[CpuVisualConfig] Error - za max rarity: Rare i kategoriju: Sneakers i court "
                                  "index: 3 nema nijedan item, hardkodiram defaultni"));
}

TEST_F(OpponentGenerationTest, TheOpponentsLevelIsDrawnWithinTwoOfThePlayersAndClampedToTheItemsLevels) {
  UseCatalogue({{CategoryName::Balls, 0, ItemRarity::Common, 0, SkillKey::Speed, {1, 10, 100}}});
  CustomizationItem& ball = *Collection::GetItemDataFromID("Balls#0");
  const struct {
    int playerLevel, drawn, speed;
  } cases[] = {{1, -1, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 10}, {1, 3, 100}, {3, 5, 100}, {3, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("player level " + std::to_string(c.playerLevel) + " drawn " + std::to_string(c.drawn));
    ball.itemLevel = c.playerLevel;
    config_->totalSpeed = 0;
    engine::Random::Script({double(c.drawn)});
    config_->CalculateSkillsForItem(ball);
    EXPECT_EQ(config_->totalSpeed, c.speed);
  }
  // Without a script: level 1 comes three times as often as 2 or 3 for a player at level 1.
  ball.itemLevel = 1;
  engine::Random::InitState(3);
  std::map<int, int> levels;
  for (int i = 0; i < 2500; ++i) {
    config_->totalSpeed = 0;
    config_->CalculateSkillsForItem(ball);
    ++levels[config_->totalSpeed];
  }
  EXPECT_EQ(levels.size(), 3u);
  EXPECT_NEAR(levels[1], 1500, 100);
  EXPECT_NEAR(levels[10], 500, 70);
  EXPECT_NEAR(levels[100], 500, 70);
}

TEST_F(OpponentGenerationTest, EachSkillKeyAddsToItsOwnTotal) {
  std::vector<Entry> entries;
  const SkillKey keys[] = {SkillKey::Accuracy, SkillKey::Speed, SkillKey::Stamina, SkillKey::Coolness, SkillKey::Luck};
  for (int i = 0; i < 5; ++i) entries.push_back({CategoryName::Balls, i, ItemRarity::Common, 0, keys[i], {i + 1}});
  UseCatalogue(entries);
  engine::Random::Script({1, 1, 1, 1, 1});
  for (int i = 0; i < 5; ++i) config_->CalculateSkillsForItem(*Collection::GetItemDataFromID("Balls#" + std::to_string(i)));
  EXPECT_EQ(config_->totalAccuracy, 1);
  EXPECT_EQ(config_->totalSpeed, 2);
  EXPECT_EQ(config_->totalStamina, 3);
  EXPECT_EQ(config_->totalCoolness, 4);
  EXPECT_EQ(config_->totalLuck, 5);
}

// A whole Setup: the outfit, the totals on the panel and in the globals, the name, and the hand-over to the
// lobby's opponent model; a second Setup starts from nothing.
TEST_F(OpponentGenerationTest, SetupMakesACompleteOpponentAndASecondSetupAnIndependentOne) {
  std::vector<Entry> entries = Basics();
  entries.push_back({CategoryName::Balls, 1, ItemRarity::Rare, 1, SkillKey::Accuracy, {2, 4}});
  entries.push_back({CategoryName::Boosters, 0, ItemRarity::Common, 0, SkillKey::Speed, {19}});
  entries.push_back({CategoryName::Boosters, 1, ItemRarity::Rare, 0, SkillKey::Speed, {23}});
  UseCatalogue(entries);
  StorePositions(4, 0);  // Rare
  trophies_->SetValue(40);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Draws draws;
    draws.ball = 1;
    draws.booster = 1;
    draws.character = 50;
    draws.levels = {2, 1, 1, 1, 1, 1};
    draws.name = 2;
    draws.trophies = 33;
    Script(draws);
    config_->Setup(0, 0, 5, true, 0);
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
    const std::string outfit = "Balls#1!Shirts#0!Shorts#0!Sneakers#0!Boosters#1!Characters#1";
    EXPECT_EQ(config_->Outfit(), outfit);
    EXPECT_THAT(config_->Outfit(),
                MatchesRegex("Balls#[0-9]+!Shirts#[0-9]+!Shorts#[0-9]+!Sneakers#[0-9]+!Boosters#[0-9]+!Characters#[01]"));
    // Ball at level 2 (4), shirt 5, shorts 7, sneakers 11, character 17, booster 23.
    EXPECT_EQ(config_->totalAccuracy, 4);
    EXPECT_EQ(config_->totalSpeed, 28);
    EXPECT_EQ(config_->totalStamina, 7);
    EXPECT_EQ(config_->totalCoolness, 11);
    EXPECT_EQ(config_->totalLuck, 17);
    EXPECT_EQ(Shown(config_->accuracyValueText), "4");
    EXPECT_EQ(Shown(config_->speedValueText), "28");
    EXPECT_EQ(Shown(config_->staminaValueText), "7");
    EXPECT_EQ(Shown(config_->coolnessValueText), "11");
    EXPECT_EQ(Shown(config_->luckValueText), "17");
    EXPECT_FLOAT_EQ(config_->speedProgressBar->progressBar->fillAmount(), 0.28f);
    EXPECT_FLOAT_EQ(config_->luckProgressBar->progressBar->fillAmount(), 0.17f);
    EXPECT_EQ(GlobalVariables::cpuGameplayValueSpeed, 28);
    EXPECT_EQ(GlobalVariables::cpuGameplayValueStamina, 7);
    EXPECT_EQ(GlobalVariables::cpuBoosterDifficultyModifier, 2);
    EXPECT_EQ(GlobalVariables::cpuName, "Cyrus");
    EXPECT_EQ(Shown(config_->cpuNameText), "Cyrus");
    EXPECT_EQ(GlobalVariables::totalTrophiesCPU, 33);
    EXPECT_EQ(Shown(config_->trophiesValueText), "33");
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    // The lobby's opponent model is dressed in the outfit.
    EXPECT_THAT(builder_.requests, ::testing::Each(outfit));
    EXPECT_EQ(builder_.requests.size(), static_cast<std::size_t>(round + 1));
  }
  // A draw of 51 and above dresses the other character.
  Script({.booster = 0, .character = 51});
  config_->Setup(0, 0, 5, true, 0);
  EXPECT_THAT(config_->Outfit(), ::testing::EndsWith("!Characters#0"));
}

TEST_F(OpponentGenerationTest, TheBoosterAndItsDifficultyModifierFollowTheItemCourtAndTheBoostersRarity) {
  std::vector<Entry> entries = Basics();
  entries.push_back({CategoryName::Boosters, 0, ItemRarity::Common, 0});
  entries.push_back({CategoryName::Boosters, 1, ItemRarity::Common, 1});
  entries.push_back({CategoryName::Boosters, 2, ItemRarity::Rare, 1});
  entries.push_back({CategoryName::Boosters, 3, ItemRarity::Epic, 1});
  UseCatalogue(entries);
  StorePositions(8, 0);  // Epic
  const struct {
    int highestUnlocked, maxCourt;
    std::optional<int> pick;
    const char* booster;
    int modifier;
  } cases[] = {
      {0, 0, std::nullopt, "Boosters#0", 0},  // item court 0: no draw
      {-2, 5, std::nullopt, "Boosters#0", 0},  // clamped up to 0
      {0, 5, 0, "Boosters#0", 0},
      {0, 5, 1, "Boosters#1", 1},
      {0, 5, 2, "Boosters#2", 2},
      {0, 5, 3, "Boosters#3", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.booster + std::string(c.pick ? " drawn" : " fixed"));
    GlobalVariables::cpuBoosterDifficultyModifier = 9;
    Draws draws;
    draws.booster = c.pick;
    Script(draws);
    config_->Setup(0, c.highestUnlocked, c.maxCourt, true, 0);
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
    EXPECT_THAT(config_->Outfit(), ::testing::HasSubstr(std::string("!") + c.booster + "!"));
    EXPECT_EQ(GlobalVariables::cpuBoosterDifficultyModifier, c.modifier);
  }
}

TEST_F(OpponentGenerationTest, TheOpponentsTrophiesAreDrawnAroundThePlayersAndNeverBelowZero) {
  std::vector<Entry> entries = Basics();
  entries.push_back({CategoryName::Boosters, 0, ItemRarity::Common, 0});
  UseCatalogue(entries);
  trophies_->SetValue(10);
  for (const auto& [drawn, shown] : std::vector<std::pair<int, int>>{{-5, 0}, {0, 0}, {25, 25}}) {
    SCOPED_TRACE(drawn);
    Draws draws;  // item court 0: no booster draw
    draws.trophies = drawn;
    Script(draws);
    config_->Setup(0, 0, 5, false, 0);
    EXPECT_EQ(GlobalVariables::totalTrophiesCPU, shown);
    EXPECT_EQ(Shown(config_->trophiesValueText), std::to_string(shown));
  }
  // Unscripted, the draw spans the player's trophies plus or minus 15, inclusive.
  trophies_->SetValue(100);
  engine::Random::InitState(11);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    config_->Setup(0, 0, 5, false, 0);
    seen.insert(GlobalVariables::totalTrophiesCPU);
  }
  EXPECT_EQ(*seen.begin(), 85);
  EXPECT_EQ(*seen.rbegin(), 115);
  EXPECT_EQ(seen.size(), 31u);
}

// A fallback id that names no catalogue item is left out of the skill sum, with an error line, and the rest of
// the opponent is made as usual.
TEST_F(OpponentGenerationTest, AFallbackIdWithoutACatalogueItemIsLeftOutOfTheSkills) {
  std::vector<Entry> entries = Basics();
  entries.erase(entries.begin() + 1);  // no shirt at all
  entries.push_back({CategoryName::Boosters, 3, ItemRarity::Epic, 9});  // not allowed on the court
  UseCatalogue(entries);
  // Ball, shorts, sneakers (no shirt or booster draw), character, four items found, name, trophies.
  engine::Random::Script({0, 0, 0, 99, 1, 1, 1, 1, 1, 12});
  config_->Setup(0, 0, 5, true, 0);
  EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
  EXPECT_EQ(config_->Outfit(), "Balls#0!Shirts#0!Shorts#0!Sneakers#0!Boosters#0!Characters#0");
  EXPECT_TRUE(log().ContainsError("[CpuVisualConfig] Error - no catalogue item Shirts#0; its skills are left out"));
  EXPECT_TRUE(log().ContainsError("[CpuVisualConfig] Error - no catalogue item Boosters#0; its skills are left out"));
  EXPECT_EQ(config_->totalSpeed, 0);
  EXPECT_EQ(config_->totalAccuracy, 3);
  EXPECT_EQ(config_->totalStamina, 7);
  EXPECT_EQ(config_->totalLuck, 13);
  EXPECT_EQ(GlobalVariables::cpuBoosterDifficultyModifier, 0);
  EXPECT_EQ(GlobalVariables::totalTrophiesCPU, 12);
  EXPECT_EQ(builder_.requests.back(), config_->Outfit());
}

// Created in the home scene, the component starts loading the court lists of the asset it finds by name.
TEST_F(OpponentGenerationTest, WhenCreatedItFindsItsAssetsAndStartsLoadingTheCourtLists) {
  AIGamesOrder* fresh = engine::Assets::Add("AIGamesOrder", std::make_unique<AIGamesOrder>());
  auto* config = engine::GameObject::Create("Holder")->AddComponent<CpuVisualConfig>();
  EXPECT_EQ(config->AIGamesOrderSO.get(), fresh);
  EXPECT_EQ(config->cpuNamesSO.get(), names_);
  EXPECT_NE(fresh->initializationStatus, AIGamesOrder::kNotStarted);
  ASSERT_TRUE(RunUntil([&] { return fresh->IsReady(); }, 100));
  EXPECT_FALSE(fresh->aIGamesData.gamesArray.empty());
}

TEST_F(OpponentGenerationTest, TheNamesComeOneALineWithEmptyLinesDroppedAndOneIsDrawnWithEqualChance) {
  EXPECT_THAT(CPUNamesSO::NamesFromText("Anton\n\n  Bram \r\n\r\n\tCyrus\n"), ElementsAre("Anton", "Bram", "Cyrus"));
  EXPECT_TRUE(CPUNamesSO::NamesFromText("\n \r\n").empty());

  engine::Random::Script({1});
  EXPECT_EQ(names_->GetRandomMaleName(), "Bram");
  names_->maleNames.clear();
  EXPECT_EQ(names_->GetRandomMaleName(), "");
  EXPECT_TRUE(log().ContainsError("there are no male names to draw from"));

  // The shipped lists: enough names, none twice.
  const std::optional<std::string> data = engine::Resources::ReadContentFile("assets/CPUNamesSO.json");
  ASSERT_TRUE(data);
  auto shipped = std::make_unique<CPUNamesSO>();
  shipped->setName("CPUNamesSO");
  log().Clear();
  shipped->Load(nlohmann::json::parse(*data));
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
  EXPECT_GE(shipped->maleNames.size(), 40u);
  EXPECT_GE(shipped->femaleNames.size(), 20u);
  for (const auto* list : {&shipped->maleNames, &shipped->femaleNames})
    EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), list->size());
}

}  // namespace
