// The item screens of the home scene as `rackshot run` plays them: the customization screen behind the footer's
// Customize tab with its category grids and the item pop-up, the line-up buttons and name, and the characters
// screen. The items a test needs are given through the collection, as a loot box would give them.

#include <gmock/gmock.h>

#include <string>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/IntVariable.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/runtime/ItemBase.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/Assets.h"
#include "platform/ui/ScreenDriver.h"
#include "shell/header/FooterController.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using Collection = CustomizationItemsCollection;
using rackshot::testing::Type;

// Prefixes end in a slash, so a test appends just the child's path. Ball tiles are named by the
// item's id followed by a word such as Common or Rare, as in "Items/Balls#2Rare/Button", so a
// tile's path changes with the item it stands for.
constexpr const char* kPane = "Canvas/Menus/BaseMenus/Content/Panes/Customize/Content/";
constexpr const char* kGrid = "Canvas/Menus/ItemCategoryMenu/Content/";
constexpr const char* kPopup = "Canvas/Popups/ItemUpgradePopup/Content/";
constexpr const char* kCharacters = "Canvas/Menus/CharactersMenu/Content/";
constexpr const char* kCoins = "Canvas/Header/Bar/CoinsHolder/Coins/Text";

// The tests look at the game in two ways. The Json helpers read a report, which is a snapshot and
// keeps its values after later taps, while Active and the controller instances read the running
// game, so those calls belong inside the RunPlayer callback at the moment they are meant to check.
class CustomizationRunTest : public rackshot::testing::RunFolderTest {
 protected:
  // A new player's tutorial match, then home, then the Customize tab.
  static void ToCustomization(app::Driver& driver) {
    // The order matters: the tutorial's match grants the starting balances and leads to the home
    // scene, and the footer can be tapped only there. A test that sets no coins itself starts from
    // the 500 granted here.
    rackshot::testing::PlayTutorialCourt(driver);
    rackshot::testing::SkipHomeTutorial(driver);
    Type(driver, "tap Canvas/Footer/Bar/Tabs/Customize");
    Type(driver, "wait 1");
  }

  // An active object at the path (marks without a picture of their own are not on the screen's report).
  static bool Active(const std::string& path) { return engine::ui::ScreenPointOf(path).has_value(); }
  // Tells a missing object from one without text, which Text cannot do. An item without a path
  // reads as "" and so matches no real path instead of throwing.
  static bool Shows(const Json& report, const std::string& path) {
    for (const auto& canvas : report["screen"]["canvases"])
      for (const auto& item : canvas["items"])
        if (item.value("path", std::string()) == path) return true;
    return false;
  }
  // Gives "" both when the object is not on the screen and when it has no text, so comparing with
  // a non-empty string also proves that the object is shown.
  static std::string Text(const Json& report, const std::string& path) {
    for (const auto& canvas : report["screen"]["canvases"])
      for (const auto& item : canvas["items"])
        if (item.value("path", std::string()) == path) return item.value("text", std::string());
    return {};
  }
  // An id that is not owned gives a null Json. Indexing that temporary with "level" or "copies"
  // gives null again, so the comparison with a number fails as an ordinary expectation instead of
  // throwing.
  static Json Owned(const Json& report, const std::string& id) {
    for (const auto& item : report["collection"]["owned"])
      if (item["id"] == id) return item;
    return nullptr;
  }
  // The current line-up is a zero-based index into the list, and at() throws if it is out of
  // range. The entry is returned as a copy.
  static Json CurrentLineUp(const Json& report) {
    return report["collection"]["lineUps"].at(report["collection"]["currentLineUp"].get<std::size_t>());
  }
  // Writes the balance straight into the variable the game uses, with no match or purchase. The
  // header's text is expected to follow it.
  static void SetCoins(int coins) { engine::Assets::Get<IntVariable>("Coins")->SetValue(coins); }
};

// The pop-up offers the upgrade once the copies are there; pressing it pays only with enough coins. Too few
// coins: the level stays, nothing is paid and the shop opens at its coins.
TEST_F(CustomizationRunTest, TheItemPopUpUpgradesWithEnoughCoinsAndSendsToTheShopWithTooFew) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    ToCustomization(driver);
    // The ten copies serve both rows below: the refused upgrade must leave them in place, since
    // the second row's upgrade uses them up.
    Collection::Instance()->AddItemToCollection("Balls#0", 10);
    // Both rows run in one game, so their order counts. At a price of 200, 150 coins are too few:
    // level 1 and the 150 coins stay and the shop opens. Then 500 - 200 leaves 300 at level 2.
    // Swapped, the poor row would start from a ball already at level 2.
    const struct {
      int coins;
      int level;
      int coinsAfter;
      bool shop;
    } cases[] = {{150, 1, 150, true}, {500, 2, 300, false}};
    for (const auto& row : cases) {
      SetCoins(row.coins);
      // The first row ends in the shop, so each row returns through the tab and does not rely on
      // where the previous one stopped.
      Type(driver, "tap Canvas/Footer/Bar/Tabs/Customize");
      Type(driver, "wait 1");
      // The category's tile carries the id of the ball being worn, here still Balls#0, and tapping
      // it opens the grid of all balls.
      Type(driver, std::string("tap ") + kPane + "Categories/Balls/Balls#0Common/Button");
      Type(driver, "wait 1");
      Json grid = game.Report();
      EXPECT_EQ(Text(grid, std::string(kGrid) + "Title"), "Balls 1/6") << row.coins;
      Type(driver, std::string("tap ") + kGrid + "Items/Balls#0Common/Button");
      Type(driver, "wait 1");
      const Json popup = game.Report();
      EXPECT_THAT(popup["screen"]["open"], ::testing::Contains("ItemUpgradePopup")) << row.coins;
      EXPECT_FALSE(Shows(popup, std::string(kPopup) + "Equip")) << "the ball is worn";
      // The same price in the second row also shows that the refused press of the first one did
      // not move the level.
      EXPECT_EQ(Text(popup, std::string(kPopup) + "Upgrade/Price"), "200") << row.coins;
      EXPECT_EQ(Text(popup, std::string(kPopup) + "MaxLevel"), "Max Level: 5");

      Type(driver, std::string("tap ") + kPopup + "Upgrade");
      Type(driver, "wait 2");
      const Json after = game.Report();
      EXPECT_EQ(Owned(after, "Balls#0")["level"], row.level) << row.coins;
      EXPECT_EQ(Text(after, kCoins), std::to_string(row.coinsAfter)) << row.coins;
      // Comparing the two booleans checks both directions: the shop must open when the coins are
      // short and must stay closed when the upgrade was paid.
      EXPECT_EQ(FooterController::Instance()->CurrentState() == FooterController::FooterState::SHOP, row.shop)
          << row.coins;
      if (!row.shop) {
        EXPECT_EQ(Owned(after, "Balls#0")["copies"], 0);
      }
      // One back for each of the two layers opened above, the pop-up and the grid beneath it.
      Type(driver, "back");
      Type(driver, "back");
      Type(driver, "wait 1");
    }
    Type(driver, "tap Canvas/Footer/Bar/Tabs/Customize");
    Type(driver, "wait 1");
    // The level was raised in the pop-up; this checks that the tile on the customization screen
    // follows it.
    EXPECT_EQ(Text(game.Report(), std::string(kPane) + "Categories/Balls/Balls#0Common/BottomPart/Level"), "2");
    // The whole list is compared, so one further error anywhere in the run fails the test.
    EXPECT_EQ(game.Report()["errors"], Json::array({"GetTime by cloud function not supported yet"}));
  });
}

// An owned ball is equipped from the grid's pop-up: the line-up, the tile and the skill totals follow, and the
// downloading pop-up has closed. A ball not owned plays only the locked sound.
TEST_F(CustomizationRunTest, EquippingFromTheGridChangesTheLineUpTheTileAndTheSkills) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    ToCustomization(driver);
    // Being marked new and being owned are set by separate calls. The badge sits on the tile of
    // the worn Balls#0 although Balls#1 is the new one, because that tile stands for the whole
    // category.
    Collection::AddItemToNewItems(CategoryName::Balls, "Balls#1");
    Collection::Instance()->AddItemToCollection("Balls#1", 0);
    Type(driver, "wait 1");
    const Json badge = game.Report();
    EXPECT_EQ(Text(badge, std::string(kPane) + "Categories/Balls/Balls#0Common/Badge/Count"), "1");

    Type(driver, std::string("tap ") + kPane + "Categories/Balls/Balls#0Common/Button");
    Type(driver, "wait 1");
    const Json grid = game.Report();
    EXPECT_TRUE(Shows(grid, std::string(kGrid) + "Items/Balls#1Common/New")) << "new until its grid was shown";
    EXPECT_FALSE(Shows(grid, std::string(kPane) + "Categories/Balls/Balls#0Common/Badge")) << "the badge is cleared";
    EXPECT_EQ(Text(grid, std::string(kGrid) + "Items/Balls#2Rare/Locked/UnlockHint"), "Unlocked at court No. 1");

    // Balls#2 was never added to the collection, so its tile is locked and a tap on it must not
    // bring up the pop-up.
    Type(driver, std::string("tap ") + kGrid + "Items/Balls#2Rare/Button");
    Type(driver, "wait 1");
    EXPECT_THAT(game.Report()["screen"]["open"], ::testing::Not(::testing::Contains("ItemUpgradePopup")));

    const auto* ball = Collection::GetItemDataFromID("Balls#1").get();
    const auto* worn = Collection::GetItemDataFromID("Balls#0").get();
    // The total is copied before the equip, because the variable itself changes with it and the
    // old value is needed for the comparison below.
    const float accuracy = SkillsController::Instance()->accuracy->Value();
    Type(driver, std::string("tap ") + kGrid + "Items/Balls#1Common/Button");
    Type(driver, "wait 1");
    Type(driver, std::string("tap ") + kPopup + "Equip");
    // Equipping passes through the downloading pop-up, so this wait is longer than the one for a
    // menu to open.
    Type(driver, "wait 3");
    const Json equipped = game.Report();
    EXPECT_THAT(CurrentLineUp(equipped)["items"], ::testing::Contains("Balls#1"));
    EXPECT_THAT(CurrentLineUp(equipped)["items"], ::testing::Not(::testing::Contains("Balls#0")));
    EXPECT_THAT(equipped["screen"]["open"], ::testing::Not(::testing::Contains("DownloadingPopup")));
    EXPECT_TRUE(Active(std::string(kGrid) + "Items/Balls#1Common/Equipped"));
    EXPECT_FALSE(Active(std::string(kGrid) + "Items/Balls#0Common/Equipped"));
    // An item without the skill counts as 0, so the sum below also holds when just one of the two
    // balls has accuracy.
    auto skill = [](const CustomizationItem* item, SkillKey key) {
      for (const ItemSkill& s : item->ItemSkills())
        if (s.SkillKey() == key) return s.SkillValue();
      return 0;
    };
    // Only the ball has changed, so the total must lose the old ball's share and gain the new
    // one's. With a total of 10, a worn ball of 3 and a new one of 5, that is 10 - (3 - 5) = 12.
    EXPECT_FLOAT_EQ(SkillsController::Instance()->accuracy->Value(),
                    accuracy - static_cast<float>(skill(worn, SkillKey::Accuracy) - skill(ball, SkillKey::Accuracy)));
    EXPECT_EQ(equipped["errors"], Json::array({"GetTime by cloud function not supported yet"}));
    Type(driver, "back");
    Type(driver, "back");
    Type(driver, "wait 1");
    // With Balls#1 worn, the category's tile has taken its name, so the path used to open the grid
    // earlier no longer applies.
    EXPECT_TRUE(Shows(game.Report(), std::string(kPane) + "Categories/Balls/Balls#1Common/Title"));
  });
}

// Names with a separator of the stored line-ups are refused and the field shows the old name; a plain name is
// kept; another line-up button switches the current line-up.
TEST_F(CustomizationRunTest, ALineUpIsRenamedOnlyWithoutSeparatorsAndTheButtonsSwitchLineUps) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    ToCustomization(driver);
    // One name for each separator, "!" and "$". A refusal must leave the stored name and also
    // restore the field, so both are read; the second name then starts from "Default" again.
    for (const char* refused : {"Street!Balls#3", "Two$Parts"}) {
      Type(driver, std::string("tap ") + kPane + "LineUpName");
      Type(driver, std::string("type ") + refused);
      const Json report = game.Report();
      EXPECT_EQ(CurrentLineUp(report)["name"], "Default") << refused;
      EXPECT_EQ(Text(report, std::string(kPane) + "LineUpName/Text"), "Default") << refused;
    }
    // The tap selects the field that the following type command writes to. The typed text replaces
    // the old name, giving "Street" and not "DefaultStreet".
    Type(driver, std::string("tap ") + kPane + "LineUpName");
    Type(driver, "type Street");
    Json renamed = game.Report();
    EXPECT_EQ(CurrentLineUp(renamed)["name"], "Street");

    Type(driver, std::string("tap ") + kPane + "LineUps/LineUp2");
    Type(driver, "wait 1");
    const Json switched = game.Report();
    // The buttons count from 1 and the index from 0, so LineUp2 is index 1.
    EXPECT_EQ(switched["collection"]["currentLineUp"], 1);
    // The field showed "Street" until the switch. "Default" here means that the field follows the
    // current line-up and that the renaming touched the first one alone.
    EXPECT_EQ(Text(switched, std::string(kPane) + "LineUpName/Text"), "Default");
    EXPECT_TRUE(Active(std::string(kPane) + "LineUps/LineUp2/Selected"));
    EXPECT_FALSE(Active(std::string(kPane) + "LineUps/LineUp1/Selected"));
  });
}

}  // namespace

namespace {

constexpr const char* kGems = "Canvas/Header/Bar/GemsHolder/Gems/Text";

// The first equip of a character hands out its default items (the ones not owned yet, with no copies, marked
// new) and puts them on with it; a character whose download fails closes the downloading pop-up and changes
// nothing.
TEST_F(CustomizationRunTest, TheFirstEquipOfACharacterBringsItsOutfitAndAFailedDownloadClosesThePopUp) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    ToCustomization(driver);
    // Balls#1 is one of this character's default items and is owned beforehand with 4 copies,
    // which tells an item left alone from one handed out with 0. Characters#2 gets a template name
    // that does not exist, so its download must fail.
    Collection::Instance()->AddItemToCollection("Characters#1", 0);
    Collection::Instance()->AddItemToCollection("Balls#1", 4);
    Collection::Instance()->AddItemToCollection("Characters#2", 0);
    Collection::GetItemDataFromID("Characters#2")->assetStrings.templateName = "NoSuchCharacter";

    // The character tile opens a menu of its own, not the category grid the balls use. There,
    // tapping a card brings the character to the big card, and Equip acts on the one shown, so the
    // card has to be tapped first.
    Type(driver, std::string("tap ") + kPane + "Categories/Characters/Characters#0Common/Button");
    Type(driver, "wait 1");
    EXPECT_EQ(game.Report()["screen"]["open"], Json::array({"CharactersMenu"}));
    Type(driver, std::string("tap ") + kCharacters + "Cards/Characters#1/Button");
    Type(driver, "wait 1");
    EXPECT_EQ(Text(game.Report(), std::string(kCharacters) + "BigCard/Name"),
              Collection::GetItemDataFromID("Characters#1")->ItemName());
    Type(driver, std::string("tap ") + kCharacters + "BigCard/Equip");
    Type(driver, "wait 5");
    const Json equipped = game.Report();
    // Exactly six items, one per category, in whatever order. A piece of the old outfit left
    // beside the new one would fail here, which a plain Contains would miss.
    EXPECT_THAT(CurrentLineUp(equipped)["items"],
                ::testing::UnorderedElementsAre("Balls#1", "Sneakers#1", "Boosters#0", "Shirts#1", "Shorts#1",
                                                "Characters#1"));
    EXPECT_EQ(Owned(equipped, "Balls#1")["copies"], 4) << "an owned default item is not added again";
    // Balls#1 is left out because it was owned before. The other three must have the full record
    // of a fresh item: level 1 and no copies.
    for (const char* given : {"Sneakers#1", "Shirts#1", "Shorts#1"}) {
      EXPECT_EQ(Owned(equipped, given), Json({{"copies", 0}, {"id", given}, {"level", 1}})) << given;
      EXPECT_TRUE(Collection::ItemIsInNewItems(Collection::GetItemDataFromID(given)->ItemCategory(), given)) << given;
    }
    // The key ends in the character's number. The 0 is the default for a key never written, so 1
    // proves that the equip recorded it.
    EXPECT_EQ(QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::GetInt("FirstEquip_1", 0), 1);
    EXPECT_THAT(equipped["screen"]["open"], ::testing::Not(::testing::Contains("DownloadingPopupForCharacter")));
    // Compared before the failing equip, so it covers the successful one alone.
    EXPECT_EQ(equipped["errors"], Json::array({"GetTime by cloud function not supported yet"}));

    Type(driver, std::string("tap ") + kCharacters + "Cards/Characters#2/Button");
    Type(driver, "wait 1");
    Type(driver, std::string("tap ") + kCharacters + "BigCard/Equip");
    Type(driver, "wait 5");
    const Json failed = game.Report();
    EXPECT_THAT(failed["screen"]["open"], ::testing::Not(::testing::Contains("DownloadingPopupForCharacter")));
    EXPECT_THAT(CurrentLineUp(failed)["items"], ::testing::Contains("Characters#1"));
    // The failed equip must not be recorded as the character's first.
    EXPECT_EQ(QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::GetInt("FirstEquip_2", 0), 0);
    Type(driver, "back");
    Type(driver, "wait 1");
    EXPECT_EQ(game.Report()["screen"]["open"], Json::array({"BaseMenus"})) << "nothing holds the player";
  });
}

// The big card's upgrade is paid in gems: too few gems leave the level and open the shop at its gems.
TEST_F(CustomizationRunTest, TheBigCardUpgradesTheCharacterWithEnoughGems) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    ToCustomization(driver);
    Collection::Instance()->AddItemToCollection("Characters#0", 5);
    // The price is 20 gems: 10 are too few and stay, then 200 - 20 leaves 180. As with the coins,
    // the refused row comes first so that both start at level 1 with the 5 copies.
    const struct {
      int gems;
      int level;
      int gemsAfter;
      bool shop;
    } cases[] = {{10, 1, 10, true}, {200, 2, 180, false}};
    for (const auto& row : cases) {
      // The balance is called "Diamonds" as a variable and Gems on the screen.
      engine::Assets::Get<IntVariable>("Diamonds")->SetValue(row.gems);
      Type(driver, "tap Canvas/Footer/Bar/Tabs/Customize");
      Type(driver, "wait 1");
      Type(driver, std::string("tap ") + kPane + "Categories/Characters/Characters#0Common/Button");
      Type(driver, "wait 1");
      EXPECT_EQ(Text(game.Report(), std::string(kCharacters) + "BigCard/Upgrade/Price"), "20") << row.gems;
      Type(driver, std::string("tap ") + kCharacters + "BigCard/Upgrade");
      Type(driver, "wait 1");
      const Json after = game.Report();
      EXPECT_EQ(Owned(after, "Characters#0")["level"], row.level) << row.gems;
      EXPECT_EQ(Text(after, kGems), std::to_string(row.gemsAfter)) << row.gems;
      EXPECT_EQ(FooterController::Instance()->CurrentState() == FooterController::FooterState::SHOP, row.shop)
          << row.gems;
      if (!row.shop) {
        EXPECT_EQ(Text(after, std::string(kCharacters) + "BigCard/Level"), "Level 2");
        // The five copies went into level 2, and the next level asks for ten.
        EXPECT_EQ(Text(after, std::string(kCharacters) + "BigCard/Copies"), "0/10");
      }
      // A single back is enough, since the big card is part of the characters menu and no pop-up
      // lies over it.
      Type(driver, "back");
      Type(driver, "wait 1");
    }
  });
}

}  // namespace

namespace {

// From the home scene: the item screens open, a ball is equipped and upgraded with the coins the matches paid,
// the line-up is renamed, and the next match is played wearing it; the report's collection shows each step.
TEST_F(CustomizationRunTest, TheNextMatchIsPlayedWithTheLineUpChangedOnTheItemScreens) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    ToCustomization(driver);
    Collection::Instance()->AddItemToCollection("Balls#1", 10);  // as a box would give them
    Type(driver, std::string("tap ") + kPane + "Categories/Characters/Characters#0Common/Button");
    Type(driver, "wait 1");
    EXPECT_EQ(game.Report()["screen"]["open"], Json::array({"CharactersMenu"}));
    Type(driver, "back");
    Type(driver, "wait 1");

    Type(driver, std::string("tap ") + kPane + "Categories/Balls/Balls#0Common/Button");
    Type(driver, "wait 1");
    Type(driver, std::string("tap ") + kGrid + "Items/Balls#1Common/Button");
    Type(driver, "wait 1");
    Type(driver, std::string("tap ") + kPopup + "Equip");
    Type(driver, "wait 3");
    // The pop-up stays open after Equip, so the upgrade is pressed without opening it again.
    Type(driver, std::string("tap ") + kPopup + "Upgrade");
    Type(driver, "wait 2");
    const Json upgraded = game.Report();
    EXPECT_EQ(Owned(upgraded, "Balls#1"), Json({{"copies", 0}, {"id", "Balls#1"}, {"level", 2}}));
    // No balance was set in this test: the tutorial's 500 less the upgrade's 200 leaves 300.
    EXPECT_EQ(Text(upgraded, kCoins), "300");
    Type(driver, "back");
    Type(driver, "back");
    Type(driver, "wait 1");
    Type(driver, std::string("tap ") + kPane + "LineUpName");
    Type(driver, "type Street");
    const Json renamed = game.Report();
    EXPECT_EQ(CurrentLineUp(renamed)["name"], "Street");
    EXPECT_THAT(CurrentLineUp(renamed)["items"], ::testing::Contains("Balls#1"));
    const auto* ball = Collection::GetItemDataFromID("Balls#1").get();
    // Adds up the accuracy of each equipped item from its data after the upgrade, so the reported
    // total is checked as a whole and not as a change from an earlier value.
    float accuracy = 0.f;
    for (const auto& item : Collection::GetSetupData()->EquippedItems())
      for (const ItemSkill& skill : item->ItemData()->ItemSkills())
        accuracy += skill.SkillKey() == SkillKey::Accuracy ? static_cast<float>(skill.SkillValue()) : 0.f;
    EXPECT_EQ(ball->ItemLevel(), 2);
    EXPECT_FLOAT_EQ(renamed["collection"]["skills"]["accuracy"].get<float>(), accuracy);

    // Play is on the home pane, so the footer has to leave Customize first.
    Type(driver, "tap Canvas/Footer/Bar/Tabs/Home");
    Type(driver, "wait 1");
    Type(driver, "tap Canvas/Menus/BaseMenus/Content/Panes/Home/Content/Play");
    Type(driver, "tap Canvas/Menus/LeaguesMenu/Content/Scroll/Courts/Court1/Entry");
    Type(driver, "wait 1");
    Type(driver, "tap Canvas/Menus/VSMenu/AnimationHolder/Body/Boosters/Slot0/BoosterCardCommon/Button");
    // Picking the booster starts the way into the match, and the wait covers the matchmaking and
    // the loading of the city.
    Type(driver, "wait 25");
    const Json match = game.Report();
    // Stops here if the match was not reached, because the checks on what the player wears need
    // the character spawned on the court.
    ASSERT_EQ(match["scene"], "City1New");
    EXPECT_EQ(CurrentLineUp(match)["name"], "Street");
    // Reads what the spawned player has on, not the stored line-up, so it shows that the change
    // reached the match.
    EXPECT_THAT(match["collection"]["wearing"]["player"]["items"], ::testing::Contains("Balls#1"))
        << match["collection"]["wearing"].dump();
  });
}

}  // namespace
