// The item builder: runtime items built once per id from their template and texture packages and shared from the
// pool, exactly one answer per request, and the opponent's outfit strings turned into line-ups.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "items/collection/Invertory.h"
#include "items/runtime/ItemBall.h"
#include "items/runtime/ItemBooster.h"
#include "items/runtime/ItemCharacter.h"
#include "items/runtime/ItemShirt.h"
#include "items/runtime/ItemShorts.h"
#include "items/runtime/ItemSneakers.h"
#include "platform/engine/Random.h"
#include "tests/items/loader/LoaderFixture.h"

namespace loadertest {
namespace {

using ::testing::ElementsAre;

// Keeps the order in which the line-up lists its equipped items, so the ElementsAre checks below
// test order as well as content. The ids are copied out as strings, so a recorded answer does not
// change if the line-up does later.
std::vector<std::string> IDs(const Invertory& lineUp) {
  std::vector<std::string> ids;
  for (const auto& item : lineUp.EquippedItems()) ids.push_back(item->ItemData()->ItemID());
  return ids;
}

class ItemBuilderTest : public LoaderTest {
 protected:
  // The base set-up runs first, and the records are edited before the catalogue becomes the shared
  // static one, so the tests start from complete records. Shirts#1 fails to build until a test
  // serves its texture, which is why several tests below do that first.
  void SetUp() override {
    LoaderTest::SetUp();
    // Balls#1 has a texture, Characters#1 a template, Shirts#1 a texture that the store lacks.
    auto catalogue = rackshot::testing::SmallCatalogue();
    // The strings are texture name, colour and template name, in that order. Here "Red" leads to
    // the package ending in balls_red_texture and the asset Balls_Red_Texture, "#FF0000" becomes a
    // colour with r 1 and g 0, and the empty third string means no template.
    Record(*catalogue, CategoryName::Balls, 1).assetStrings = {"Red", "#FF0000", ""};
    Record(*catalogue, CategoryName::Characters, 1).assetStrings = {"", "", "PlayerB"};
    Record(*catalogue, CategoryName::Shirts, 1).assetStrings = {"Striped", "", ""};
    Collection::allCustomizationItems = catalogue;
    SetUpDataResolver::customizationVersion = 1;
    Serve("Textures%2FBalls%2Fballs_red_texture", PackageBytes({{"Balls_Red_Texture", "texture", "png"}}));
    Serve("Prefabs%2FCharacters%2Fplayerb", PackageBytes({{"PlayerB", "objectTree", R"({"name": "PlayerB"})"}}));
  }

  // Returns a reference to the catalogue's own record, so an assignment through it changes what
  // later lookups by id see. The id is used as the position within the category; one out of range
  // makes at() throw, as an absent category does below, so a wrong fixture fails loudly.
  static CustomizationItem& Record(CustomizationItems& catalogue, CategoryName category, int id) {
    for (auto& entry : catalogue.customizationCategories)
      if (entry.categoryName == category) return *entry.customizationItems.at(static_cast<std::size_t>(id));
    throw std::out_of_range("no such category");
  }

  // One build: what it answered, counted.
  struct Answers {
    // Counters rather than flags, so that a request answered twice, or with both success and
    // error, shows up in the checks.
    int ok = 0;
    int error = 0;
    std::shared_ptr<ItemBase> item;
  };
  std::shared_ptr<Answers> Build(const std::string& itemID) { return Build(Collection::GetItemDataFromID(itemID)); }
  // Both callbacks hold the shared Answers, so an answer that arrives frames after this returns
  // still has somewhere to go. A request that needs no waiting, such as one with a null record, is
  // already counted when this returns.
  std::shared_ptr<Answers> Build(std::shared_ptr<CustomizationItem> record) {
    auto answers = std::make_shared<Answers>();
    resolver().StartCoroutine(resolver().GenerateItemFromBundles(
        [answers](const std::shared_ptr<ItemBase>& item) {
          ++answers->ok;
          answers->item = item;
        },
        [answers] { ++answers->error; }, std::move(record), false, false));
    return answers;
  }
  // True for either outcome, so a wait on it also ends when a build fails and the checks that
  // follow can report which answer came.
  bool Answered(const Answers& answers) const { return answers.ok + answers.error > 0; }
};

// Three requests are made per id: one that starts the build, one that joins it while it runs, and
// one served from the pool. All must yield the same object, so eighteen requests over six ids
// leave six pooled items.
TEST_F(ItemBuilderTest, EachIdIsBuiltOnceAsItsCategorysClassAndSharedFromThePool) {
  const struct {
    const char* id;
    std::function<bool(ItemBase*)> isOfClass;
  } cases[] = {
      {"Balls#1", [](ItemBase* item) { return dynamic_cast<ItemBall*>(item) != nullptr; }},
      {"Sneakers#1", [](ItemBase* item) { return dynamic_cast<ItemSneakers*>(item) != nullptr; }},
      {"Boosters#0", [](ItemBase* item) { return dynamic_cast<ItemBooster*>(item) != nullptr; }},
      {"Shirts#0", [](ItemBase* item) { return dynamic_cast<ItemShirt*>(item) != nullptr; }},
      {"Shorts#0", [](ItemBase* item) { return dynamic_cast<ItemShorts*>(item) != nullptr; }},
      {"Characters#1", [](ItemBase* item) { return dynamic_cast<ItemCharacter*>(item) != nullptr; }},
  };
  for (const auto& c : cases) {
    const auto record = Collection::GetItemDataFromID(c.id);
    const auto first = Build(record);
    const auto second = Build(record);  // the same id while the first build runs
    EXPECT_FALSE(Answered(*first)) << c.id;
    ASSERT_TRUE(WaitFor([&] { return Answered(*first); })) << c.id;
    // The second request may be answered a frame after the first, so it gets that frame before its
    // count is checked.
    Step(1);
    EXPECT_EQ(first->ok, 1) << c.id;
    EXPECT_EQ(first->error, 0) << c.id;
    EXPECT_TRUE(c.isOfClass(first->item.get())) << c.id;
    EXPECT_EQ(first->item->ItemData(), record) << c.id;
    EXPECT_EQ(second->ok, 1) << c.id;
    EXPECT_EQ(second->item, first->item) << c.id;
    // Pooled: answered before the call returns, with the same item.
    int pooledAnswers = 0;
    std::shared_ptr<ItemBase> pooled;
    // The lambda may capture locals by reference because a pooled item is handed over inside the
    // call. The result is true in that case, and the error callback can stay empty.
    EXPECT_TRUE(resolver().GenerateItem(
        [&](const std::shared_ptr<ItemBase>& item) {
          ++pooledAnswers;
          pooled = item;
        },
        {}, record, false, false))
        << c.id;
    EXPECT_EQ(pooledAnswers, 1) << c.id;
    EXPECT_EQ(pooled, first->item) << c.id;
  }
  EXPECT_EQ(SetUpDataResolver::ItemsPool.size(), 6u);
  // An id left here after its build would mark it as still in progress, so the set has to be empty
  // once every request is answered.
  EXPECT_TRUE(SetUpDataResolver::itemsBeingGenerated.empty());
  EXPECT_TRUE(log().Contains("<color=red>GenerateItemFromBundlesBalls#1</color>"));

  // One download per package; the assets by the names the records give.
  EXPECT_EQ(Requests("Textures%2FBalls%2Fballs_red_texture"), 1);
  EXPECT_EQ(Requests("Prefabs%2FCharacters%2Fplayerb"), 1);
  const auto& ball = SetUpDataResolver::ItemsPool.at("Balls#1");
  ASSERT_NE(ball->MainTexture(), nullptr);
  EXPECT_EQ(ball->MainTexture()->width(), 4);
  EXPECT_EQ(ball->MainTextureColor().r, 1.f);
  EXPECT_EQ(ball->MainTextureColor().g, 0.f);
  EXPECT_FALSE(ball->ItemTemplate().has_value());
  const auto& character = SetUpDataResolver::ItemsPool.at("Characters#1");
  // Two levels are checked: the optional says whether the item carries a template entry at all,
  // and the value inside says whether that entry refers to a real object.
  ASSERT_TRUE(character->ItemTemplate().has_value());
  EXPECT_TRUE(static_cast<bool>(*character->ItemTemplate()));
  EXPECT_EQ(SetUpDataResolver::ItemsPool.at("Shirts#0")->MainTexture(), nullptr);

  // By id, pooled or not.
  int byId = 0;
  // Adds 1 only if the answer is the very item already pooled. Balls#0 has not been built in this
  // test, so its request leaves the count at 1 on return and raises it to 2 some frames later.
  resolver().GenerateItem([&](const std::shared_ptr<ItemBase>& item) { byId += item == ball; }, {}, "Balls#1");
  EXPECT_EQ(byId, 1);
  resolver().GenerateItem([&](const std::shared_ptr<ItemBase>&) { ++byId; }, {}, "Balls#0");
  EXPECT_EQ(byId, 1);
  ASSERT_TRUE(RunUntil([&] { return byId == 2; }, 10));
}

TEST_F(ItemBuilderTest, AFailedBuildAnswersErrorAloneAndTheNextRequestBuildsAgain) {
  // The texture is not in the store: both waiting requests hear error once, nothing is pooled.
  const auto first = Build("Shirts#1");
  const auto second = Build("Shirts#1");
  ASSERT_TRUE(WaitFor([&] { return Answered(*first) && Answered(*second); }));
  // The extra frames give a surplus answer time to arrive, so the exact counts below also rule out
  // a late second one.
  Step(5);
  EXPECT_EQ(first->error, 1);
  EXPECT_EQ(first->ok, 0);
  EXPECT_EQ(second->error, 1);
  EXPECT_EQ(second->ok, 0);
  EXPECT_FALSE(SetUpDataResolver::ItemsPool.contains("Shirts#1"));
  EXPECT_TRUE(SetUpDataResolver::itemsBeingGenerated.empty());
  EXPECT_TRUE(log().ContainsError("Unable to load asset package"));
  // Two requests but one download: the second waited on the first build and shared its failure.
  // The retry below brings the count to 2, which shows that a failure is not remembered.
  EXPECT_EQ(Requests("Textures%2FShirts%2Fshirts_striped_texture"), 1);

  // Once the store has it, the next request downloads and builds the item.
  Serve("Textures%2FShirts%2Fshirts_striped_texture", PackageBytes({{"Shirts_Striped_Texture", "texture", "png"}}));
  const auto retry = Build("Shirts#1");
  ASSERT_TRUE(WaitFor([&] { return Answered(*retry); }));
  EXPECT_EQ(retry->ok, 1);
  EXPECT_EQ(retry->error, 0);
  EXPECT_EQ(Requests("Textures%2FShirts%2Fshirts_striped_texture"), 2);
  ASSERT_NE(retry->item->MainTexture(), nullptr);

  // A package that holds no template of that name: built without it.
  Serve("Prefabs%2FCharacters%2Fplayerb", PackageBytes({{"Someone", "objectTree", R"({"name": "Someone"})"}}));
  const auto noTemplate = Build("Characters#1");
  ASSERT_TRUE(WaitFor([&] { return Answered(*noTemplate); }));
  EXPECT_EQ(noTemplate->ok, 1);
  // Passes both for an empty optional and for one holding a null object, since either means that
  // the item has no usable template.
  EXPECT_FALSE(noTemplate->item->ItemTemplate().has_value() && static_cast<bool>(*noTemplate->item->ItemTemplate()));
}

TEST_F(ItemBuilderTest, NamesThatAreNoPlainFileNamesNeverBecomeAddresses) {
  const struct {
    AssetStrings assets;
    const char* errorLine;
  } cases[] = {
      {{"..%2F..%2Fsecret", "", ""}, "the mainTexName \"..%2F..%2Fsecret\" of Balls#0 is no plain file name"},
      {{"Red?alt=x", "", ""}, "the mainTexName \"Red?alt=x\" of Balls#0 is no plain file name"},
      {{"", "", "a/b"}, "the templateName \"a/b\" of Balls#0 is no plain file name"},
      {{"", "", ".."}, "the templateName \"..\" of Balls#0 is no plain file name"},
      {{"", "", "Player A"}, "the templateName \"Player A\" of Balls#0 is no plain file name"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that an error line logged by an earlier case cannot satisfy this
    // one.
    log().Clear();
    // A copy, so the bad names never reach the catalogue's own Balls#0. The copy keeps its id,
    // which is why the messages and the pool check name Balls#0.
    auto record = std::make_shared<CustomizationItem>(*Collection::GetItemDataFromID("Balls#0"));
    record->assetStrings = c.assets;
    const auto answers = Build(record);
    ASSERT_TRUE(WaitFor([&] { return Answered(*answers); }, 200)) << c.errorLine;
    Step(3);
    EXPECT_EQ(answers->error, 1) << c.errorLine;
    EXPECT_EQ(answers->ok, 0) << c.errorLine;
    EXPECT_TRUE(log().ContainsError(c.errorLine)) << c.errorLine;
    EXPECT_FALSE(SetUpDataResolver::ItemsPool.contains("Balls#0")) << c.errorLine;
  }
  // Counted over all five cases: the names are refused before any request is made. A percent sign,
  // a slash, a question mark, a space and ".." are each refused, while the names below show that
  // letters, digits, hyphens, underscores and inner dots pass.
  EXPECT_EQ(packages().downloads(), 0);
  for (const char* name : {"Red", "Player_A-2.v1", "a.b"})
    EXPECT_TRUE(SetUpDataResolver::IsPlainAssetName(name)) << name;
}

TEST_F(ItemBuilderTest, NoRecordOrNoCategoryAnswersErrorOnce) {
  // The typed null pointer picks the record overload; a bare nullptr would also convert to
  // std::string and make the call ambiguous.
  const auto missing = Build(std::shared_ptr<CustomizationItem>());
  EXPECT_EQ(missing->error, 1);
  EXPECT_TRUE(log().Contains("Unable to generate item, ItemData is null"));
  auto stray = std::make_shared<CustomizationItem>();
  stray->itemName = {"Stray"};
  const auto uncategorised = Build(stray);
  Step(5);
  EXPECT_EQ(uncategorised->ok, 0);
  EXPECT_EQ(uncategorised->error, 1);
  EXPECT_TRUE(log().Contains("Nema"));
  // Checked again after the frames above, so a second, delayed answer to the null record would be
  // noticed.
  EXPECT_EQ(missing->ok + missing->error, 1);
  EXPECT_TRUE(SetUpDataResolver::ItemsPool.empty());

  // Fetching only: the packages reach the cache, nothing is pooled.
  engine::Coroutine preload = resolver().StartCoroutine(
      resolver().PreloadCustomizationItems({"Balls#1", "Characters#1"}, Collection::allCustomizationItems));
  // Preloading has no answer callback, so the end of its coroutine is the signal that both
  // packages have been fetched.
  ASSERT_TRUE(WaitFor([&] { return !preload.IsRunning(); }));
  EXPECT_EQ(Requests("Textures%2FBalls%2Fballs_red_texture"), 1);
  EXPECT_EQ(Requests("Prefabs%2FCharacters%2Fplayerb"), 1);
  EXPECT_TRUE(SetUpDataResolver::ItemsPool.empty());
}

// The outfit splits at each "!" into Balls#0, an empty token, Nope, Shirts#1, Hats#2 and
// Characters#0. Three of the six name catalogue records, and these form the line-up in the order
// of the string.
TEST_F(ItemBuilderTest, OutfitStringsBuildTheOpponentsLineUpOnceUntilForgotten) {
  std::vector<std::vector<std::string>> answers;
  const auto record = [&](const std::shared_ptr<Invertory>& lineUp) { answers.push_back(IDs(*lineUp)); };
  const std::string outfit = "Balls#0!!Nope!Shirts#1!Hats#2!Characters#0";
  Serve("Textures%2FShirts%2Fshirts_striped_texture", PackageBytes({{"Shirts_Striped_Texture", "texture", "png"}}));

  resolver().GetSetUpDataFromString(record, outfit);
  resolver().GetSetUpDataFromString(record, "");  // empty: ignored
  ASSERT_TRUE(WaitFor([&] { return !answers.empty(); }));
  Step(5);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_THAT(answers[0], ElementsAre("Balls#0", "Shirts#1", "Characters#0"));  // unknown and empty tokens add nothing
  EXPECT_TRUE(log().Contains("Added item in opponentSetUpData: Shirts#1"));
  // The empty request made above did not replace the remembered outfit. This remembered string is
  // what makes the repeated request below do nothing, without even calling its callback.
  EXPECT_EQ(resolver().LastOpponentLoaded(), outfit);
  EXPECT_THAT(IDs(*resolver().GetCPUSetUpData()), ElementsAre("Balls#0", "Shirts#1", "Characters#0"));

  resolver().GetSetUpDataFromString(record, outfit);  // the outfit last loaded: ignored
  Step(10);
  EXPECT_EQ(answers.size(), 1u);

  EXPECT_TRUE(resolver().LastOpponentCompareAndClear(outfit));
  EXPECT_FALSE(resolver().LastOpponentCompareAndClear("Balls#1"));
  EXPECT_FALSE(resolver().LastOpponentLoaded().has_value());
  resolver().GetSetUpDataFromString(record, outfit);  // forgotten: built again, from the pool
  // Every item is pooled by now, so a few frames suffice and no download is waited for.
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }, 10));
  EXPECT_EQ(answers[1], answers[0]);
}

// Callers 1, 2 and 3 ask in turn while the first outfit is still building. Nobody is answered with
// the first or second outfit; all three receive the third, in the order in which they asked.
TEST_F(ItemBuilderTest, AnOutfitAskedForWhileAnotherBuildsIsBuiltNextAndEveryCallerGetsTheLatest) {
  std::vector<std::pair<int, std::vector<std::string>>> answers;
  const auto caller = [&](int who) {
    // The caller's number is captured by value because the parameter is gone once this factory
    // returns, while the answers vector outlives every callback.
    return [&answers, who](const std::shared_ptr<Invertory>& lineUp) { answers.emplace_back(who, IDs(*lineUp)); };
  };
  // The first outfit waits on a download; two others come meanwhile, the last one wins.
  resolver().GetSetUpDataFromString(caller(1), "Balls#1!Characters#1");
  resolver().GetSetUpDataFromString(caller(2), "Balls#0!Shirts#0");
  resolver().GetSetUpDataFromString(caller(3), "Sneakers#0!Shorts#1");
  // The remembered outfit changes as soon as a request is accepted, before any of its items are
  // built.
  EXPECT_EQ(resolver().LastOpponentLoaded(), "Sneakers#0!Shorts#1");
  ASSERT_TRUE(WaitFor([&] { return !answers.empty(); }));
  Step(5);
  ASSERT_EQ(answers.size(), 3u);
  for (int who = 1; who <= 3; ++who) {
    EXPECT_EQ(answers[static_cast<std::size_t>(who - 1)].first, who);
    EXPECT_THAT(answers[static_cast<std::size_t>(who - 1)].second, ElementsAre("Sneakers#0", "Shorts#1"));
  }
  EXPECT_THAT(IDs(*resolver().GetCPUSetUpData()), ElementsAre("Sneakers#0", "Shorts#1"));
  EXPECT_TRUE(resolver().LastOpponentCompareAndClear("Sneakers#0!Shorts#1"));
  // The first outfit's items were still built and pooled on the way.
  EXPECT_TRUE(SetUpDataResolver::ItemsPool.contains("Characters#1"));
}

TEST_F(ItemBuilderTest, TheOpponentsLineUpIsCachedByTheCollectionUntilADifferentOutfitComes) {
  int answers = 0;
  // The callback itself stores the line-up as the collection's cache, so the checks on cpuData
  // below depend on this assignment.
  const auto apply = [&](const std::shared_ptr<Invertory>& lineUp) {
    collection().cpuData = lineUp;
    ++answers;
  };
  const std::string first = "Balls#0!Sneakers#1!Shirts#0!Characters#0";
  collection().GetCpuData(apply, first);
  ASSERT_TRUE(WaitFor([&] { return answers == 1; }));
  const std::shared_ptr<Invertory> cached = collection().cpuData;
  collection().CheckToClearCPUData(first);
  EXPECT_EQ(collection().cpuData, cached);
  collection().CheckToClearCPUData("Balls#1");
  EXPECT_EQ(collection().cpuData, nullptr);

  // No outfit and no cache: one of the three built-in outfits, drawn from the process's random source.
  Serve("Textures%2FShirts%2Fshirts_striped_texture", PackageBytes({{"Shirts_Striped_Texture", "texture", "png"}}));
  EXPECT_EQ(resolver().CpuSetUpDataStrings().size(), 3u);
  // Scripting the draw fixes which built-in outfit is chosen, so the exact list below can be
  // expected. That outfit contains Shirts#1, hence the texture served beforehand.
  engine::Random::Script({2});
  collection().GetCpuData(apply, "");
  ASSERT_TRUE(WaitFor([&] { return answers == 2; }));
  EXPECT_THAT(IDs(*collection().cpuData),
              ElementsAre("Balls#1", "Sneakers#0", "Boosters#0", "Shirts#1", "Shorts#1", "Characters#0"));
}

}  // namespace
}  // namespace loadertest
