// The player's line-ups: the first build, the restore from the stored text, equipping, saving and the item
// combination, with an item builder that answers after a scripted number of frames.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/ItemsLinks.h"
#include "items/runtime/IItemBuilder.h"
#include "items/runtime/ItemBase.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/items/lineups/LineUpsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using Collection = CustomizationItemsCollection;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using rackshot::testing::LineUpIDs;
using rackshot::testing::LineUps;
using rackshot::testing::LineUpsFixture;

// One item of each category. The character is #1 where the built-in set has #0, so a build that
// ignored the pick would show.
const std::vector<std::string> kTutorialPick = {"Balls#0",  "Sneakers#0", "Boosters#0",
                                                "Shirts#0", "Shorts#0",   "Characters#1"};

CustomizationStartingItems Starting(const std::vector<std::string>& ids, int amount = 0) {
  CustomizationStartingItems items;
  for (const std::string& id : ids) items.defaultDataList.emplace_back(id, amount);
  return items;
}

class LineUpsTest : public LineUpsFixture {};

// Follows one first build from the pick through the collection, the line-ups, the stored text and
// the cloud copy, and then a second start that has only the stored text to go by.
TEST_F(LineUpsTest, FirstBuildFromTheTutorialPickStoresThreeDefaultLineUpsInOneUpload) {
  builder().framesPerBuild = 2;
  BuildLineUps(Starting(kTutorialPick));

  // Six owned items, level 1, no copies, in the order given.
  EXPECT_EQ(Prefs::GetString(Collection::kItemCollectionKey),
            "Balls#0&1&0!Sneakers#0&1&0!Boosters#0&1&0!Shirts#0&1&0!Shorts#0&1&0!Characters#1&1&0");
  // Three line-ups named "Default", each with the six items, sharing the same runtime items.
  ASSERT_EQ(LineUps().size(), 3u);
  for (const auto& [name, ids] : LineUps()) {
    EXPECT_EQ(name, "Default");
    EXPECT_EQ(ids, kTutorialPick);
  }
  for (std::size_t i = 0; i < kTutorialPick.size(); ++i) {
    EXPECT_EQ(Collection::GetInvertoryAtIndex(0)->EquippedItems()[i],
              Collection::GetInvertoryAtIndex(1)->EquippedItems()[i]);
    EXPECT_EQ(Collection::GetInvertoryAtIndex(0)->EquippedItems()[i],
              Collection::GetInvertoryAtIndex(2)->EquippedItems()[i]);
  }
  EXPECT_EQ(Collection::SelectedSlot(), 0);
  EXPECT_EQ(Collection::UnlockedSlots(), 3);

  // A stored line-up is its name and item ids joined by '!', and '$' stands between line-ups. A
  // name may therefore hold neither sign.
  const std::string part = "Default!Balls#0!Sneakers#0!Boosters#0!Shirts#0!Shorts#0!Characters#1";
  EXPECT_EQ(Prefs::GetString(Collection::kSetUpDataKey), part + "$" + part + "$" + part);
  EXPECT_EQ(Prefs::GetInt(Collection::kSelectedInvertoryKey, -1), 0);
  // The number in the key follows the character's id: Characters#1 is in the pick.
  EXPECT_EQ(Prefs::GetInt("FirstEquip_1"), 1);
  EXPECT_TRUE(log().Contains("There is no save string: CustomizationSetUpData"));
  EXPECT_TRUE(log().Contains("Document CUSTOMIZATION 1"));
  EXPECT_TRUE(log().errors().empty());

  // One upload, carrying every key.
  EXPECT_EQ(Uploads(), 1u);
  const auto cloud = CloudCopy();
  ASSERT_TRUE(cloud.has_value());
  EXPECT_EQ(cloud->at("s#CustomizationSetUpData").AsText(), part + "$" + part + "$" + part);
  // In the cloud a text key gets the prefix s# and a number key i#. The document may hold further
  // fields, such as the time stamp, so only these are required.
  EXPECT_THAT(FieldNames(*cloud),
              IsSupersetOf({"s#ItemCollection", "s#CustomizationSetUpData", "i#SelectedInvertory", "i#FirstEquip_1"}));

  // The next start restores what the first build stored, and a save writes it back unchanged.
  const auto built = LineUps();
  Collection::characterSetUpData.reset();
  BuildLineUps(std::nullopt);
  EXPECT_TRUE(log().Contains("There is a save string: CustomizationSetUpData"));
  EXPECT_EQ(LineUps(), built);
  EXPECT_EQ(Collection::GetInvertoryAtIndex(2)->EquippedItems()[5],
            Collection::GetInvertoryAtIndex(0)->EquippedItems()[5]);
  Collection::SaveInvertory();
  EXPECT_EQ(Prefs::GetString(Collection::kSetUpDataKey), part + "$" + part + "$" + part);
}

// Without a pick the remote list decides. If it is missing, unreadable or names no known item, the
// built-in set steps in; if some ids are known, those alone are used. The id
// "Shirts#0$X!Characters#1" carries the separators of the stored text: written out as it is, it
// would read back as an extra line-up X wearing a character.
TEST_F(LineUpsTest, FirstBuildWithoutPickUsesTheRemoteItemsOrTheBuiltInSet) {
  const std::string builtIn = "Default!Balls#0!Sneakers#0!Boosters#0!Shirts#0!Shorts#0!Characters#0";
  const struct {
    const char* what;
    std::optional<std::string> remote;                 // no argument: the remote value (none: missing)
    std::optional<std::vector<std::string>> argument;  // given by the tutorial's pick
    std::string firstLineUp;
    std::string firstEquipKey;
    // True for every fall back to the built-in set, and also when an unknown id is left out of a
    // list that is otherwise used.
    bool error;
  } cases[] = {
      {"remote, no character", R"({"defaultDataList":[{"id":"Balls#1","amount":0},{"id":"Shirts#1","amount":2}]})",
       std::nullopt, "Default!Balls#1!Shirts#1", "FirstEquip_0", false},
      {"remote with a character",
       R"({"defaultDataList":[{"id":"Characters#1","amount":0},{"id":"Balls#0","amount":0}]})", std::nullopt,
       "Default!Characters#1!Balls#0", "FirstEquip_1", false},
      {"remote missing", std::nullopt, std::nullopt, builtIn, "FirstEquip_0", true},
      {"remote unreadable", "{\"defaultDataList\":", std::nullopt, builtIn, "FirstEquip_0", true},
      {"remote names no record", R"({"defaultDataList":[{"id":"Balls#9","amount":0},{"id":"Hats#0","amount":0}]})",
       std::nullopt, builtIn, "FirstEquip_0", true},
      {"unknown ids left out",
       R"({"defaultDataList":[{"id":"Balls#1","amount":0},{"id":"Shirts#0$X!Characters#1","amount":0},{"id":"Characters#7","amount":0}]})",
       std::nullopt, "Default!Balls#1", "FirstEquip_0", true},
      {"empty pick", std::nullopt, std::vector<std::string>{}, builtIn, "FirstEquip_0", true},
  };
  for (const auto& c : cases) {
    // Text stored by the previous case would make the routine restore it instead of doing a first
    // build.
    FreshPlayer();
    if (c.remote) SetRemote(Collection::kStartingItemsKey, *c.remote);
    BuildLineUps(c.argument ? std::optional(Starting(*c.argument)) : std::nullopt);
    const std::string stored = Prefs::GetString(Collection::kSetUpDataKey);
    EXPECT_EQ(stored, c.firstLineUp + "$" + c.firstLineUp + "$" + c.firstLineUp) << c.what;
    EXPECT_EQ(Prefs::GetInt(c.firstEquipKey), 1) << c.what;
    EXPECT_EQ(!log().errors().empty(), c.error) << c.what;
    // Each id has one '!' before it, so the signs in three equal line-ups divided by 3 give the
    // items of one: "Default!Balls#1!Shirts#1" has 2, stored three times 6, and 6 / 3 = 2. The
    // line-up in memory must have as many, so no stored item failed to build.
    EXPECT_EQ(LineUps()[0].second.size(), static_cast<std::size_t>(std::count(stored.begin(), stored.end(), '!')) / 3)
        << c.what;
  }
  // The remote amounts are the copies the collection starts with.
  FreshPlayer();
  SetRemote(Collection::kStartingItemsKey, R"({"defaultDataList":[{"id":"Boosters#0","amount":3}]})");
  BuildLineUps(std::nullopt);
  EXPECT_EQ(Prefs::GetString(Collection::kItemCollectionKey), "Boosters#0&1&3");
}

// A bad build costs a line-up that item and nothing more: the others keep their order and the
// routine still ends. BuildLineUps fails the test if the routine is left waiting.
TEST_F(LineUpsTest, BuildsThatFailAreLeftOutAndTheRoutineEnds) {
  // A failing item, an item the builder never answers for, and no builder at all.
  builder().failing = {"Shirts#0"};
  builder().silent = {"Shorts#0"};
  BuildLineUps(Starting(kTutorialPick));
  EXPECT_THAT(LineUps()[0].second, ElementsAre("Balls#0", "Sneakers#0", "Boosters#0", "Characters#1"));
  EXPECT_EQ(log().errors().size(), 6u);  // each of the two, in each of the three line-ups
  EXPECT_TRUE(log().ContainsError("Shirts#0"));
  EXPECT_TRUE(log().ContainsError("Shorts#0"));
  // The stored text keeps them, so a later start tries again.
  const std::string part = "Default!Balls#0!Sneakers#0!Boosters#0!Shirts#0!Shorts#0!Characters#1";
  EXPECT_EQ(Prefs::GetString(Collection::kSetUpDataKey), part + "$" + part + "$" + part);

  // The hook is set here but gives no builder; further down the hook itself is empty. Either way
  // each of the 6 items in each of the 3 line-ups logs one error, 18 in all.
  Collection::itemBuilder = [] { return nullptr; };
  log().Clear();
  Collection::characterSetUpData.reset();
  BuildLineUps(std::nullopt);
  ASSERT_EQ(LineUps().size(), 3u);
  for (const auto& [name, ids] : LineUps()) EXPECT_TRUE(ids.empty()) << name;
  EXPECT_EQ(log().errors().size(), 18u);
  EXPECT_TRUE(log().ContainsError("no item builder"));
  Collection::itemBuilder = nullptr;
  log().Clear();
  Collection::characterSetUpData.reset();
  BuildLineUps(std::nullopt);
  EXPECT_EQ(log().errors().size(), 18u);
}

TEST_F(LineUpsTest, RestoreFollowsTheStoredTextAndSkipsEmptyTokens) {
  Own({"Balls#0", "Shirts#0", "Balls#1"});
  // '$' cuts this into three line-ups, and in each the first token is the name. "C" has nothing
  // after it and becomes a line-up without items; the doubled '!' holds an empty token, which is
  // dropped.
  Prefs::SetString(Collection::kDocument, Collection::kSetUpDataKey, "Default!Balls#0!!Shirts#0$B!Balls#1$C");
  Prefs::SetInt(Collection::kDocument, Collection::kSelectedInvertoryKey, 1);
  builder().framesPerBuild = 3;
  BuildLineUps(std::nullopt);

  EXPECT_EQ(LineUps(), (LineUpIDs{{"Default", {"Balls#0", "Shirts#0"}}, {"B", {"Balls#1"}}, {"C", {}}}));
  EXPECT_EQ(Collection::SelectedSlot(), 1);
  EXPECT_EQ(Collection::GetSetupData()->InvertoryName(), "B");
  EXPECT_TRUE(log().errors().empty());
  EXPECT_EQ(builder().requested, (std::vector<std::string>{"Balls#0", "Shirts#0", "Balls#1"}));
  // The calls were cleared in SetUp, so this also covers the adding and the two writes above,
  // which upload nothing by themselves.
  EXPECT_EQ(Uploads(), 0u);  // a restore writes nothing

  Collection::SaveInvertory();
  // A save writes the line-ups out afresh, so the doubled '!' is gone.
  EXPECT_EQ(Prefs::GetString(Collection::kSetUpDataKey), "Default!Balls#0!Shirts#0$B!Balls#1$C");
}

TEST_F(LineUpsTest, RestoreSkipsUnknownAndUnownedItemsAndClampsTheCurrentLineUp) {
  Own({"Balls#0", "Sneakers#0"});
  // The "$$" encloses a line-up without name or items. It is kept, so "C" stays at index 2, where
  // a stored slot expects it.
  const std::string stored = "A!Balls#0!Balls#7!Shirts#1!Nope!Sneakers#0$$C!Characters#1";
  Prefs::SetString(Collection::kDocument, Collection::kSetUpDataKey, stored);
  // Three line-ups make 0 to 2 the valid slots. 3 is the first value past them and -1 the last
  // before them; both fall back to 0 with an error.
  const struct {
    int selected;
    int current;
    bool error;
  } slots[] = {{2, 2, false}, {3, 0, true}, {-1, 0, true}};
  for (const auto& c : slots) {
    log().Clear();
    builder().requested.clear();
    Prefs::SetInt(Collection::kDocument, Collection::kSelectedInvertoryKey, c.selected);
    BuildLineUps(std::nullopt);

    EXPECT_EQ(LineUps(), (LineUpIDs{{"A", {"Balls#0", "Sneakers#0"}}, {"", {}}, {"C", {}}}));
    EXPECT_EQ(Collection::SelectedSlot(), c.current) << c.selected;
    EXPECT_NE(Collection::GetSetupData(), nullptr);
    // Balls#7 and "Nope" name no record, Shirts#1 and Characters#1 are not owned (never built): one error each.
    EXPECT_EQ(log().errors().size(), 4u + (c.error ? 1u : 0u)) << c.selected;
    for (const char* id : {"Balls#7", "Shirts#1", "Nope", "Characters#1"}) EXPECT_TRUE(log().ContainsError(id)) << id;
    // The two "" are Balls#7 and "Nope", which go to the builder as missing records. The items not
    // owned are stopped earlier and leave no trace here.
    EXPECT_EQ(builder().requested, (std::vector<std::string>{"Balls#0", "", "", "Sneakers#0"}));
  }
  // The stored text is left as it was.
  EXPECT_EQ(Prefs::GetString(Collection::kSetUpDataKey), stored);
}

// The limit of 32 counts characters and not bytes. '$' and '!' would split the stored text:
// "A!Characters#1" would come back as the name A with a character to wear. Control characters are
// refused in one byte or two.
TEST_F(LineUpsTest, LineUpNamesThatWouldBreakTheStoredTextAreRefused) {
  const struct {
    std::string name;
    bool valid;
  } names[] = {
      {"Default", true},
      {std::string(32, 'x'), true},
      {"Ulični tim čćžšđ Ulični tim čćž", true},  // 31 characters in more bytes
      {std::string(33, 'x'), false},
      {"", false},
      {"A$B", false},
      {"A!Characters#1", false},
      {"tab\there", false},
      {"line\nbreak", false},
      {"del\x7f", false},
      {"next\xC2\x85line", false},  // a control character of two bytes
  };
  for (const auto& c : names) {
    log().Clear();
    EXPECT_EQ(Collection::IsValidInvertoryName(c.name), c.valid) << c.name;
    EXPECT_EQ(log().errors().size(), c.valid ? 0u : 1u) << c.name;
  }

  // A valid name survives a save and a restore.
  BuildLineUps(Starting(kTutorialPick));
  ASSERT_TRUE(Collection::IsValidInvertoryName("Ulični tim"));
  Collection::GetInvertoryAtIndex(1)->SetInvertoryName("Ulični tim");
  Collection::SaveInvertory();
  Collection::characterSetUpData.reset();
  BuildLineUps(std::nullopt);
  EXPECT_EQ(Collection::GetInvertoryAtIndex(1)->InvertoryName(), "Ulični tim");
  EXPECT_EQ(LineUps()[1].second, kTutorialPick);
}

// Takes the cases in turn: no list, a list without line-ups, a slot past the end, then equipping
// without a rig, with one, and again with the item already worn. The first three log an error and
// change nothing.
TEST_F(LineUpsTest, EquippingReplacesTheItemOfTheSameCategoryInTheCurrentLineUpOnly) {
  log().Clear();
  Collection::AddItemToSetUpData(builder().Item("Balls#1"));  // no line-ups yet
  EXPECT_TRUE(log().ContainsError("no line-ups"));
  EXPECT_EQ(Collection::GetSetupData(), nullptr);
  Collection::characterSetUpData = std::make_shared<InvertoryList>();
  Collection::AddItemToSetUpData(builder().Item("Balls#1"));  // line-ups initialised, but none to add to
  EXPECT_TRUE(log().ContainsError("no line-up to equip Balls#1"));
  EXPECT_TRUE(Collection::characterSetUpData->invertories.empty());

  BuildLineUps(Starting(kTutorialPick));
  // A current slot that names no line-up: nothing is equipped and the line-ups stay.
  Collection::characterSetUpData->currentSlot = 3;
  log().Clear();
  Collection::AddItemToSetUpData(builder().Item("Balls#1"));
  EXPECT_TRUE(log().ContainsError("no line-up to equip Balls#1"));
  ASSERT_EQ(LineUps().size(), 3u);
  for (const auto& [name, ids] : LineUps()) EXPECT_EQ(ids, kTutorialPick);

  Collection::characterSetUpData->currentSlot = 1;
  // The double keeps one item per id, so these are the objects the line-ups hold and the listeners
  // below hear what happens to them.
  const std::shared_ptr<ItemBase> ball0 = builder().Item("Balls#0");
  const std::shared_ptr<ItemBase> ball1 = builder().Item("Balls#1");
  std::vector<std::string> events;
  std::vector<engine::Subscription> listening;
  const auto listen = [&] {
    for (const auto& item : {ball0, ball1}) {
      listening.push_back(
          item->OnApply.Subscribe([&](CustomizationItem& record) { events.push_back("apply " + record.ItemID()); }));
      listening.push_back(item->OnUnapply.Subscribe(
          [&](CustomizationItem& record) { events.push_back("unapply " + record.ItemID()); }));
    }
  };

  // Without a rig the list changes and nothing is applied.
  listen();
  Collection::AddItemToSetUpData(ball1);
  // The old ball leaves the front and the new one joins at the end, so a swap changes the order of
  // the list.
  EXPECT_THAT(LineUps()[1].second,
              ElementsAre("Sneakers#0", "Boosters#0", "Shirts#0", "Shorts#0", "Characters#1", "Balls#1"));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Collection::IsItemEquipped("Balls#1"));
  EXPECT_FALSE(Collection::IsItemEquipped("Balls#0"));
  // An id must match in full; this one is only the beginning of a worn id.
  EXPECT_FALSE(Collection::IsItemEquipped("Balls#"));
  EXPECT_EQ(Collection::GetEquipedItemID(CategoryName::Balls), "Balls#1");
  EXPECT_EQ(Collection::GetEquipedItem(CategoryName::Balls).get(), ball1->ItemData().get());
  EXPECT_EQ(Collection::GetEquipedItemID(CategoryName::None), "");
  EXPECT_EQ(Collection::GetEquipedItemIDs(), LineUps()[1].second);
  // The other line-ups keep their ball.
  EXPECT_EQ(LineUps()[0].second, kTutorialPick);
  EXPECT_EQ(LineUps()[2].second, kTutorialPick);

  // With a rig the old ball is taken off it, then the new one put on.
  Collection::AddItemToSetUpData(ball0, rig());
  // The order matters: both balls use the same renderer and taking one off clears its texture, so
  // unapplying last would wipe the new look.
  EXPECT_THAT(events, ElementsAre("unapply Balls#1", "apply Balls#0"));
  EXPECT_THAT(LineUps()[1].second,
              ElementsAre("Sneakers#0", "Boosters#0", "Shirts#0", "Shorts#0", "Characters#1", "Balls#0"));

  // Equipping the item already worn takes it off and puts it on again.
  events.clear();
  listening.clear();
  listen();
  // back() is the ball, since the last equip put it at the end. The item handed in sits in the
  // list the call takes it from, so it has to outlive its own removal.
  Collection::AddItemToSetUpData(Collection::GetSetupData()->EquippedItems().back(), rig());
  EXPECT_THAT(events, ElementsAre("unapply Balls#0", "apply Balls#0"));
  EXPECT_EQ(LineUps()[1].second.size(), 6u);

  // A line-up dresses a rig in everything but the character.
  events.clear();
  std::vector<std::string> applied;
  for (const auto& item : Collection::GetSetupData()->EquippedItems())
    listening.push_back(
        item->OnApply.Subscribe([&](CustomizationItem& record) { applied.push_back(record.ItemID()); }));
  Collection::GetSetupData()->EquipItems(rig());
  EXPECT_THAT(applied, ElementsAre("Sneakers#0", "Boosters#0", "Shirts#0", "Shorts#0", "Balls#0"));
}

TEST_F(LineUpsTest, LineUpsAreStoredOnlyPastTheLootBoxStepOfTheTutorial) {
  BuildLineUps(Starting(kTutorialPick));
  Collection::GetInvertoryAtIndex(0)->SetInvertoryName("Mine");
  int checkpoint = 0;
  // The hook reads the local variable on each call, so the loop below moves the tutorial on simply
  // by counting.
  ItemsLinks::tutorial.tutorialCheckpoint = [&] { return checkpoint; };
  for (checkpoint = 0; checkpoint <= 7; ++checkpoint) {
    // 3 is the last checkpoint that skips the save and 4 the first that makes it.
    const bool stores = checkpoint > 3;
    Prefs::SetString(Collection::kDocument, Collection::kSetUpDataKey, "before");
    ClearCalls();
    log().Clear();
    Collection::SaveInvertory();
    // Five characters tell the two apart: a save begins with the name and its '!', "Mine!", and a
    // skipped one leaves "before", cut to "befor".
    EXPECT_EQ(Prefs::GetString(Collection::kSetUpDataKey).substr(0, 5), stores ? "Mine!" : "befor") << checkpoint;
    EXPECT_EQ(Uploads(), stores ? 1u : 0u) << checkpoint;
    EXPECT_EQ(log().Contains("[TUT] CUVAM PROGRESS za customziation"), stores) << checkpoint;
    EXPECT_EQ(log().Contains("Document CUSTOMIZATION 7"), stores) << checkpoint;
    EXPECT_EQ(log().Contains("[TUT] preskacem cuavanje progresa za customziation"), !stores) << checkpoint;
  }

  // Switching line-ups stores the slot and uploads whatever the checkpoint.
  checkpoint = 0;
  ClearCalls();
  Collection::characterSetUpData->currentSlot = 2;
  // At checkpoint 0 SaveInvertory skipped the save; this call has no such gate.
  Collection::SaveNewInventory();
  EXPECT_EQ(Prefs::GetInt(Collection::kSelectedInvertoryKey), 2);
  EXPECT_EQ(Uploads(), 1u);
  EXPECT_TRUE(log().Contains("Document CUSTOMIZATION 5"));
}

// Each entry is id, rarity and a number, in an order set by category and not by the line-up:
// shirts come first, the booster fifth and the character last. The number is the level, but for
// the booster its copies.
TEST_F(LineUpsTest, TheItemCombinationDescribesTheWornItemsAndTheChosenBooster) {
  BuildLineUps(Starting(kTutorialPick));
  Collection::GetItemDataFromID("Boosters#0")->amountOfCopies = 3;
  EXPECT_EQ(Collection::GetItemCombination(), "0_Common_1,0_Common_1,0_Common_1,0_Common_1,0_Common_3,1_Rare_1");

  // Levels for everything but the booster, which counts its uses; the lobby's booster wins over the worn one.
  Collection::GetItemDataFromID("Shirts#0")->itemLevel = 4;
  // This level must not show up: once Boosters#0 counts again at the end, its number is 3, the
  // copies, and not 2.
  Collection::GetItemDataFromID("Boosters#0")->itemLevel = 2;
  Collection::GetItemDataFromID("Boosters#1")->amountOfCopies = 7;
  GlobalVariables::selectedBooster = "Boosters#1";
  EXPECT_EQ(Collection::GetItemCombination(), "0_Common_4,0_Common_1,0_Common_1,0_Common_1,1_Rare_7,1_Rare_1");
  EXPECT_TRUE(log().errors().empty());
  // This id names no record, so the worn booster is used again and the unknown id is logged.
  GlobalVariables::selectedBooster = "Boosters#9";
  EXPECT_EQ(Collection::GetItemCombination(), "0_Common_4,0_Common_1,0_Common_1,0_Common_1,0_Common_3,1_Rare_1");
  EXPECT_TRUE(log().ContainsError("Boosters#9"));
}

}  // namespace
