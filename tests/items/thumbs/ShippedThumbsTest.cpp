// The thumbnails the game ships with: the intro scene's service, with the shipped sets, the seeded "Thumbs"
// documents and the packages the build made, answers every catalogue item and every character card, and the
// match screen's character icons come from it.

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/model/CustomizationItems.h"
#include "items/thumbs/ThumbsManager.h"
#include "match/MatchLinks.h"
#include "platform/engine/scenes/SceneManager.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {
namespace {

using ::testing::IsEmpty;

class ShippedThumbsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(scenes::kIntroScene);
    ASSERT_TRUE(WaitFor([] {
      ThumbsManager* live = ThumbsManager::Instance();
      return live && live->versioningDoc() && live->keyToAssetPackageMapTextures() &&
             live->keyToAssetPackageMapSprites() && CustomizationItemsCollection::GetCustomizationItems() != nullptr;
    }));
    thumbs = ThumbsManager::Instance();
  }

  // The catalogue's item ids, in lower case, of one category or of all.
  static std::vector<std::string> Keys(std::optional<CategoryName> only = std::nullopt) {
    std::vector<std::string> keys;
    for (const CustomizationCategory& category : CustomizationItemsCollection::GetCustomizationItems()->customizationCategories)
      for (const auto& item : category.customizationItems)
        if (!only || item->itemCategory == *only) {
          std::string id = item->ItemID();
          for (char& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
          keys.push_back(id);
        }
    return keys;
  }

  ThumbsManager* thumbs = nullptr;
};

TEST_F(ShippedThumbsTest, EveryItemAndEveryCharacterCardHasItsThumbnail) {
  // The start-up's test texture comes from a downloaded package.
  EXPECT_TRUE(WaitFor([&] { return log().Contains("<color=magenta>DOBIO SAM TEX 256</color>"); }));
  std::vector<std::string> failed;
  std::set<std::string> answered;
  auto request = [&](bool sprite, const std::string& key) {
    auto fail = [&failed, key] { failed.push_back(key); };
    if (sprite)
      thumbs->GetSpriteByKey(key, [&answered, key](std::shared_ptr<engine::Sprite> s) { if (s) answered.insert(key); }, fail);
    else
      thumbs->GetTextureByKey(key, [&answered, key](std::shared_ptr<engine::Texture2D> t) { if (t) answered.insert(key); }, fail);
  };
  std::size_t asked = 0;
  for (const std::string& key : Keys()) {
    EXPECT_EQ(thumbs->GetThumbType(key), ThumbType::Texture) << key;
    request(false, key);
    ++asked;
  }
  for (const std::string& character : Keys(CategoryName::Characters)) {
    EXPECT_EQ(thumbs->GetThumbType(character + "_big"), ThumbType::Sprite);
    request(true, character + "_big");
    // The match screen's small icons come from their own package, through the match's link.
    MatchLinks::items.thumbnail(character + "_small", [&answered, &failed, character](std::shared_ptr<engine::Sprite> s) {
      if (s)
        answered.insert(character + "_small");
      else
        failed.push_back(character + "_small");
    });
    asked += 2;
  }
  ASSERT_TRUE(WaitFor([&] { return answered.size() + failed.size() == asked; }));
  EXPECT_THAT(failed, IsEmpty());
  EXPECT_THAT(thumbs->assetPackagesInUsage(), IsEmpty());
  // One package per category, one of character cards, one of the match screen's icons, the locked pictures.
  EXPECT_EQ(thumbs->loadedAssetPackages().size(), 9u);
  EXPECT_THAT(log().errors(), IsEmpty());
  EXPECT_EQ(log().Count("Downloading thumb asset bundle ballsthumbs version 1"), 1u);
}

// The item queries with thumbnails over the shipped content: sorted answers follow the items' order whatever
// order the thumbnails came in (one package in memory, one downloaded by the query); a category the catalogue
// lacks fails once.
TEST_F(ShippedThumbsTest, ItemsWithThumbnailsComeSortedOrInTheOrderTheyArrived) {
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  ASSERT_NE(resolver, nullptr);
  // The sneakers' pictures are in memory before the queries; the balls' are downloaded by them.
  bool sneakersReady = false;
  thumbs->GetTextureByKey("sneakers#0", [&](std::shared_ptr<engine::Texture2D>) { sneakersReady = true; }, {});
  ASSERT_TRUE(WaitFor([&] { return sneakersReady; }));

  struct Answer {
    std::vector<std::string> ids;
    int calls = 0;
    int fails = 0;
  };
  auto ask = [&](Answer& answer, bool sort) {
    resolver->GetItemsWithThumbnail(
        [&answer](const std::vector<ItemWithThumbnail>& items) {
          ++answer.calls;
          for (const ItemWithThumbnail& item : items) {
            EXPECT_NE(item.Thumbnail(), nullptr);
            answer.ids.push_back(item.ItemData()->ItemID());
          }
        },
        [&answer] { ++answer.fails; }, std::vector<std::string>{"Balls#3", "Sneakers#1", "Balls#0"}, false, sort);
  };
  Answer sorted, unsorted;
  ask(unsorted, false);
  ASSERT_TRUE(WaitFor([&] { return unsorted.calls + unsorted.fails > 0; }));
  ask(sorted, true);
  ASSERT_TRUE(WaitFor([&] { return sorted.calls + sorted.fails > 0; }));
  // Unsorted, the answers keep the order they came in, which depends on when the balls' download ends.
  EXPECT_THAT(unsorted.ids, ::testing::UnorderedElementsAre("Sneakers#1", "Balls#3", "Balls#0"));
  EXPECT_EQ(sorted.ids, (std::vector<std::string>{"Balls#0", "Sneakers#1", "Balls#3"}));

  Answer lacking;
  resolver->GetItemsWithThumbnail([&](const std::vector<ItemWithThumbnail>&) { ++lacking.calls; },
                                  [&] { ++lacking.fails; }, CategoryName::None, true);
  ASSERT_TRUE(WaitFor([&] { return lacking.calls + lacking.fails > 0; }));
  for (int frame = 0; frame < 10; ++frame) Step();
  EXPECT_EQ(lacking.calls, 0);
  EXPECT_EQ(lacking.fails, 1);
  EXPECT_EQ(sorted.calls + sorted.fails + unsorted.calls + unsorted.fails, 2);
}

}  // namespace
}  // namespace rackshot::testing
