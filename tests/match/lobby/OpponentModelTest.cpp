// The versus lobby's opponent model with the content the game ships: the catalogue of the build's package, the
// character templates and item textures served by the package service, the built-in court lists and the name
// lists. A generated opponent is spawned under the lobby's opponent holder, and the home screen hears of it,
// also when the next opponent wears the same outfit.

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/values/IntVariable.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/Invertory.h"
#include "items/dressing/CharacterSetUp.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "items/loader/SetUpDataResolver.h"
#include "match/lobby/CpuVisualConfig.h"
#include "platform/engine/Random.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "shell/header/HeaderController.h"
#include "tests/support/ServicesTest.h"
#include "tests/support/ShippedCatalogue.h"

namespace {

using Collection = CustomizationItemsCollection;

class OpponentModelTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore("opponent-model-player");
    LoadShippedCatalogue();
    SetUpDataResolver::customizationVersion = 1;
    LoadScene("Home", [this] {
      collection_ = engine::GameObject::Create("Items")->AddComponent<Collection>();
      engine::GameObject::Create("Loader")->AddComponent<SetUpDataResolver>();
      auto* header = engine::GameObject::Create("Header")->AddComponent<HeaderController>();
      header->trophiesSO = engine::Assets::Get<IntVariable>("Trophies");
      engine::GameObject* holder = engine::GameObject::Create("CPUPlayerHolder");
      holder_ = holder->AddComponent<CustomizationPlayerHolder>(true, true);
      config_ = holder->AddComponent<CpuVisualConfig>();
    });
    Collection::itemBuilder = [] { return SetUpDataResolver::Instance(); };
    Step(2);
    ASSERT_NE(config_, nullptr);
    ASSERT_TRUE(RunUntil([&] { return config_->AIGamesOrderSO->IsReady(); }, 100));
    CustomizationPlayerHolder::cpuPlayerInstantiated = [this] { ++told_; };
  }
  void TearDown() override {
    Collection::itemBuilder = nullptr;
    ServicesTest::TearDown();
  }

  void LoadShippedCatalogue() {
    std::string error;
    const std::optional<nlohmann::json> data = rackshot::testing::ShippedCatalogueData(error);
    ASSERT_TRUE(data) << error;
    Collection::SetCustomizationItems(CustomizationItems::FromJson(*data));
  }

  // Makes an opponent for the first court of a new player, with the random source at the seed.
  std::string Generate(std::uint64_t seed) {
    engine::Random::InitState(seed);
    config_->Setup(0, 0, 5, true, 0);
    return config_->Outfit();
  }

  std::string SpawnedCharacter() const {
    engine::GameObject* character = holder_->Character();
    return character ? character->name() : "";
  }
  // The catalogue template of the outfit's character.
  static std::string TemplateOf(const std::string& outfit) {
    const std::string id = outfit.substr(outfit.rfind('!') + 1);
    return Collection::GetItemDataFromID(id)->assetStrings.templateName;
  }

  Collection* collection_ = nullptr;
  CustomizationPlayerHolder* holder_ = nullptr;
  CpuVisualConfig* config_ = nullptr;
  int told_ = 0;
};

TEST_F(OpponentModelTest, TheGeneratedOpponentAppearsInTheLobbyAlsoWhenTheSameOutfitComesTwiceInARow) {
  const std::string outfit = Generate(5);
  ASSERT_TRUE(WaitFor([&] { return told_ == 1; }, 20000)) << outfit;
  EXPECT_EQ(SpawnedCharacter(), TemplateOf(outfit));
  ASSERT_NE(collection_->cpuData, nullptr);
  EXPECT_EQ(collection_->cpuData->EquippedItems().size(), 6u);
  EXPECT_NE(holder_->Character()->GetComponent<CharacterSetUp>(), nullptr);
  const std::shared_ptr<Invertory> lineUp = collection_->cpuData;

  // The same opponent again (entering the court once more): the cached line-up is spawned again at once.
  engine::GameObject* first = holder_->Character();
  EXPECT_EQ(Generate(5), outfit);
  EXPECT_EQ(told_, 2);
  EXPECT_EQ(collection_->cpuData, lineUp);
  Step(2);
  EXPECT_EQ(holder_->transform()->childCount(), 1);
  EXPECT_NE(holder_->Character(), first);
  EXPECT_EQ(SpawnedCharacter(), TemplateOf(outfit));

  // Another opponent is built anew.
  const std::string other = Generate(6);
  ASSERT_NE(other, outfit);
  ASSERT_TRUE(WaitFor([&] { return told_ == 3; }, 20000)) << other;
  EXPECT_NE(collection_->cpuData, lineUp);
  EXPECT_EQ(SpawnedCharacter(), TemplateOf(other));
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

// The home scene is left while the opponent's outfit is still being built, so the build answers a holder that is
// gone; when the scene is back, the same outfit must still show.
TEST_F(OpponentModelTest, AnOutfitBuiltAfterItsHolderWasGoneStillShowsWhenItComesAgain) {
  const std::string outfit = Generate(5);
  engine::DestroyImmediate(holder_->gameObject());
  ASSERT_TRUE(WaitFor([&] { return collection_->cpuData != nullptr; }, 20000));
  engine::GameObject* holder = engine::GameObject::Create("CPUPlayerHolder");
  holder_ = holder->AddComponent<CustomizationPlayerHolder>(true, true);
  config_ = holder->AddComponent<CpuVisualConfig>();
  EXPECT_EQ(Generate(5), outfit);
  ASSERT_TRUE(WaitFor([&] { return told_ == 1; }, 20000));
  EXPECT_EQ(SpawnedCharacter(), TemplateOf(outfit));
  EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

}  // namespace
