// The pooled stand-in item builder: one runtime item per id for the process, outfit strings turned into the
// opponent's line-up, and the collection's cache of that line-up on top of it.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/runtime/ItemBall.h"
#include "items/runtime/ItemBooster.h"
#include "items/runtime/ItemCharacter.h"
#include "items/runtime/ItemShirt.h"
#include "items/runtime/ItemShorts.h"
#include "items/runtime/ItemSneakers.h"
#include "items/runtime/PooledItemBuilder.h"
#include "platform/engine/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/items/lineups/LineUpsFixture.h"

namespace {

using ::testing::ElementsAre;
using Collection = CustomizationItemsCollection;

std::vector<std::string> IDs(const Invertory& lineUp) {
  std::vector<std::string> ids;
  for (const auto& item : lineUp.EquippedItems()) ids.push_back(item->ItemData()->ItemID());
  return ids;
}

class PooledItemBuilderTest : public rackshot::testing::LineUpsFixture {
 protected:
  void SetUp() override {
    LineUpsFixture::SetUp();
    builder_ = engine::GameObject::Create("Builder")->AddComponent<PooledItemBuilder>();
    Step(1);
    ASSERT_EQ(PooledItemBuilder::Instance(), builder_);
    Collection::itemBuilder = [] { return PooledItemBuilder::Instance(); };
  }

  // One build: what it answered, counted.
  struct Answers {
    int ok = 0;
    int error = 0;
    std::shared_ptr<ItemBase> item;
  };
  std::shared_ptr<Answers> Build(std::shared_ptr<CustomizationItem> record) {
    auto answers = std::make_shared<Answers>();
    builder_->StartCoroutine(builder_->GenerateItemFromBundles(
        [answers](const std::shared_ptr<ItemBase>& item) {
          ++answers->ok;
          answers->item = item;
        },
        [answers] { ++answers->error; }, std::move(record), false, false));
    return answers;
  }

  PooledItemBuilder& builder() { return *builder_; }

 private:
  PooledItemBuilder* builder_ = nullptr;
};

TEST_F(PooledItemBuilderTest, EachIdGetsOneRuntimeItemOfItsCategorysClassOneFrameLater) {
  const struct {
    const char* id;
    std::function<bool(ItemBase*)> isOfClass;
  } cases[] = {
      {"Balls#0", [](ItemBase* item) { return dynamic_cast<ItemBall*>(item) != nullptr; }},
      {"Sneakers#1", [](ItemBase* item) { return dynamic_cast<ItemSneakers*>(item) != nullptr; }},
      {"Boosters#0", [](ItemBase* item) { return dynamic_cast<ItemBooster*>(item) != nullptr; }},
      {"Shirts#1", [](ItemBase* item) { return dynamic_cast<ItemShirt*>(item) != nullptr; }},
      {"Shorts#0", [](ItemBase* item) { return dynamic_cast<ItemShorts*>(item) != nullptr; }},
      {"Characters#1", [](ItemBase* item) { return dynamic_cast<ItemCharacter*>(item) != nullptr; }},
  };
  for (const auto& c : cases) {
    const auto record = Collection::GetItemDataFromID(c.id);
    const auto first = Build(record);
    const auto second = Build(record);  // the same id while the first build runs
    EXPECT_EQ(first->ok + first->error, 0) << c.id;
    Step(1);
    ASSERT_EQ(first->ok, 1) << c.id;
    EXPECT_EQ(first->error, 0) << c.id;
    EXPECT_TRUE(c.isOfClass(first->item.get())) << c.id;
    EXPECT_EQ(first->item->ItemData(), record) << c.id;
    EXPECT_EQ(second->ok, 1) << c.id;
    EXPECT_EQ(second->item, first->item) << c.id;
    // Pooled: answered before the request returns, with the same item.
    const auto pooled = Build(record);
    EXPECT_EQ(pooled->ok, 1) << c.id;
    EXPECT_EQ(pooled->item, first->item) << c.id;
  }
  EXPECT_EQ(PooledItemBuilder::itemsPool.size(), 6u);

  // No record, or a record of no category: the error answer only, nothing pooled.
  const auto missing = Build(nullptr);
  EXPECT_EQ(missing->error, 1);
  EXPECT_TRUE(log().Contains("Unable to generate item, ItemData is null"));
  auto stray = std::make_shared<CustomizationItem>();
  stray->itemName = {"Stray"};
  const auto uncategorised = Build(stray);
  Step(2);
  EXPECT_EQ(uncategorised->ok, 0);
  EXPECT_EQ(uncategorised->error, 1);
  EXPECT_TRUE(log().Contains("Nema"));
  EXPECT_EQ(missing->ok + missing->error, 1);
  EXPECT_EQ(PooledItemBuilder::itemsPool.size(), 6u);
}

TEST_F(PooledItemBuilderTest, OutfitStringsBuildTheOpponentsLineUpOnceUntilForgotten) {
  std::vector<std::vector<std::string>> answers;
  const auto record = [&](const std::shared_ptr<Invertory>& lineUp) { answers.push_back(IDs(*lineUp)); };
  const std::string outfit = "Balls#0!!Nope!Shirts#1!Hats#2!Characters#0";

  builder().GetSetUpDataFromString(record, outfit);
  builder().GetSetUpDataFromString(record, "Balls#1");  // a build is running: ignored
  builder().GetSetUpDataFromString(record, "");         // empty: ignored
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 100));
  Step(5);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_THAT(answers[0], ElementsAre("Balls#0", "Shirts#1", "Characters#0"));  // unknown and empty tokens add nothing
  EXPECT_TRUE(log().Contains("Added item in opponentSetUpData: Shirts#1"));
  EXPECT_EQ(builder().LastOpponentLoaded(), outfit);

  builder().GetSetUpDataFromString(record, outfit);  // the outfit last loaded: ignored
  Step(10);
  EXPECT_EQ(answers.size(), 1u);

  EXPECT_TRUE(builder().LastOpponentCompareAndClear(outfit));
  EXPECT_FALSE(builder().LastOpponentCompareAndClear("Balls#1"));
  EXPECT_FALSE(builder().LastOpponentLoaded().has_value());
  builder().GetSetUpDataFromString(record, outfit);  // forgotten: built again, from the pool at once
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], answers[0]);
}

TEST_F(PooledItemBuilderTest, TheOpponentsLineUpIsCachedUntilADifferentOutfitComes) {
  // The player's line-ups built through the stand-in share its pool with the opponent.
  BuildLineUps(CustomizationStartingItems{{{"Balls#0", 0}, {"Shirts#0", 0}, {"Characters#0", 0}}});
  EXPECT_THAT(IDs(*Collection::GetSetupData()), ElementsAre("Balls#0", "Shirts#0", "Characters#0"));

  int answers = 0;
  const auto apply = [&](const std::shared_ptr<Invertory>& lineUp) {
    collection().cpuData = lineUp;
    ++answers;
  };
  const std::string first = "Balls#0!Sneakers#1!Shirts#1!Characters#1";
  const std::string second = "Balls#1!Shirts#0";

  collection().GetCpuData(apply, first);
  EXPECT_EQ(answers, 0);
  ASSERT_TRUE(RunUntil([&] { return answers == 1; }, 100));
  ASSERT_NE(collection().cpuData, nullptr);
  EXPECT_THAT(IDs(*collection().cpuData), ElementsAre("Balls#0", "Sneakers#1", "Shirts#1", "Characters#1"));
  EXPECT_EQ(collection().cpuData->EquippedItems()[0], Collection::GetSetupData()->EquippedItems()[0]);

  // Cached: answered at once, with the same line-up, whatever outfit is asked for.
  const std::shared_ptr<Invertory> cached = collection().cpuData;
  log().Clear();
  collection().GetCpuData(apply, "");
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(collection().cpuData, cached);
  EXPECT_TRUE(log().Contains("[CPU] iskulira situaciju i udje ovde"));

  // The same opponent keeps the cache; a different one drops it and the next request builds its outfit.
  collection().CheckToClearCPUData(first);
  EXPECT_EQ(collection().cpuData, cached);
  collection().CheckToClearCPUData(second);
  EXPECT_EQ(collection().cpuData, nullptr);
  collection().GetCpuData(apply, second);
  EXPECT_EQ(answers, 2);
  ASSERT_TRUE(RunUntil([&] { return answers == 3; }, 100));
  EXPECT_THAT(IDs(*collection().cpuData), ElementsAre("Balls#1", "Shirts#0"));

  // No outfit and no cache: one of the three built-in outfits, drawn from the process's random source.
  collection().CheckToClearCPUData("");
  engine::Random::Script({2});
  collection().GetCpuData(apply, "");
  ASSERT_TRUE(RunUntil([&] { return answers == 4; }, 100));
  EXPECT_THAT(IDs(*collection().cpuData),
              ElementsAre("Balls#1", "Sneakers#0", "Boosters#0", "Shirts#1", "Shorts#1", "Characters#0"));
  EXPECT_TRUE(log().errors().empty());

  // Without a builder nothing is built and the cache is dropped.
  Collection::itemBuilder = nullptr;
  collection().CheckToClearCPUData("");
  collection().GetCpuData(apply, first);
  Step(10);
  EXPECT_EQ(answers, 4);
  EXPECT_EQ(collection().cpuData, nullptr);
  EXPECT_TRUE(log().ContainsError("no item builder"));
}

}  // namespace
