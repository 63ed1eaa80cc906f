// The starting character pick on the tutorial court, through the real loop: the two sets' skill displays, the
// selection and its hint, the confirmation (items, stored choice, checkpoint, event, placement) and the
// placement restored after a restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "match/MatchLinks.h"
#include "match/screen/VSUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/settings/LocalSettings.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/match/TutorialPickScreen.h"
#include "tests/items/lineups/LineUpsFixture.h"
#include "tests/support/ShippedCatalogue.h"
#include "tests/tutorial/TutorialSceneTest.h"
#include "tutorial/TutorialPlayerSelector.h"
#include "tutorial/flow/Tut_VSGameplayManager.h"
#include "tutorial/match/Tut_CustomizationPlayerHolder.h"

namespace {

using engine::LocalSettings;
using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

struct SkillSpec {
  SkillKey key;
  int value;
};

// The two sets' items with their level-0 skills (a second level that must not count), and one item of each
// category that no set uses.
std::shared_ptr<CustomizationItems> PickCatalogue(bool withSet1Shorts) {
  // Builds one record with two skill levels. Level one is level zero plus 10 on each skill, so
  // Speed 3 becomes 13 and a sum that took in the second level would be far from the totals the
  // tests expect.
  const auto item = [](CategoryName category, int id, std::vector<SkillSpec> skills) {
    auto record = std::make_shared<CustomizationItem>();
    record->itemCategory = category;
    record->id = id;
    record->itemName = {std::string(ToString(category)) + " " + std::to_string(id)};
    record->itemRarity = ItemRarity::Common;
    ItemSkillList levelZero;
    for (const SkillSpec& skill : skills) levelZero.list.emplace_back(skill.key, skill.value);
    ItemSkillList levelOne = levelZero;
    for (ItemSkill& skill : levelOne.list) skill.ReplaceValue(skill.SkillValue() + 10);
    record->itemSkillsByLevel = {levelZero, levelOne};
    return record;
  };
  const auto category = [](CategoryName name, std::vector<std::shared_ptr<CustomizationItem>> items) {
    CustomizationCategory entry;
    entry.categoryName = name;
    entry.customizationItems = std::move(items);
    return entry;
  };
  using enum SkillKey;
  auto catalogue = std::make_shared<CustomizationItems>();
  // The shorts are built apart from the other categories because #7 is optional. Without it, set 1
  // asks for an item the catalogue does not hold, which is the failure the first test needs.
  std::vector<std::shared_ptr<CustomizationItem>> shorts = {item(CategoryName::Shorts, 0, {{Speed, 3}, {Coolness, 2}})};
  if (withSet1Shorts) shorts.push_back(item(CategoryName::Shorts, 7, {{Speed, 5}}));
  catalogue->customizationCategories = {
      category(CategoryName::Balls, {item(CategoryName::Balls, 0, {{Accuracy, 4}, {Luck, 3}}),
                                     item(CategoryName::Balls, 1, {{Accuracy, 9}})}),
      category(CategoryName::Sneakers, {item(CategoryName::Sneakers, 0, {{Speed, 4}, {Stamina, 3}}),
                                        item(CategoryName::Sneakers, 7, {{Speed, 2}, {Stamina, 6}})}),
      category(CategoryName::Boosters, {item(CategoryName::Boosters, 0, {{Luck, 2}, {Coolness, 2}})}),
      category(CategoryName::Shirts, {item(CategoryName::Shirts, 0, {{Coolness, 3}, {Stamina, 3}}),
                                      item(CategoryName::Shirts, 7, {{Coolness, 5}})}),
      category(CategoryName::Shorts, std::move(shorts)),
      category(CategoryName::Characters, {item(CategoryName::Characters, 0, {{Accuracy, 4}, {Stamina, 3}, {Luck, 3}}),
                                          item(CategoryName::Characters, 1, {{Speed, 4}, {Coolness, 3}})}),
  };
  return catalogue;
}

class TutorialPickTest : public rackshot::testing::TutorialSceneTest {
 protected:
  // The base fixture comes first, then the player's store, then the two hooks. The thumbnail hook
  // only records the requested key and ignores its second argument, so the tests see which icons
  // are asked for and in what order.
  void SetUp() override {
    TutorialSceneTest::SetUp();
    OpenPlayerStore("pick-player");
    CustomizationItemsCollection::itemBuilder = [this] { return &builder_; };
    MatchLinks::items.thumbnail = [this](const std::string& key, auto) { iconKeys.push_back(key); };
  }
  void TearDown() override {
    // The builder hook is static and has captured this fixture, so it is cleared here. Left in
    // place, a later test could call into a destroyed object.
    CustomizationItemsCollection::itemBuilder = nullptr;
    MatchLinks::Reset();
    TutorialSceneTest::TearDown();
  }

  // The court's pick: the pick's step (saving PLAYER_SELECTED) and the drill's after it, the two characters,
  // the items, the match manager and the match screen (inactive: only its icons are asked for).
  void LoadPick(bool withSet1Shorts = true) {
    // The catalogue is static and is set before the scene is built, so the pick's step finds it
    // when entering it starts the selection.
    CustomizationItemsCollection::allCustomizationItems = PickCatalogue(withSet1Shorts);
    controller_ = LoadTutorialScene([this](TutorialController* c) {
      engine::GameObject::Create("Items")->AddComponent<CustomizationItemsCollection>();
      auto* manager = engine::GameObject::Create("Manager")->AddComponent<Tut_VSGameplayManager>();
      const auto holder = [](const char* name, bool cpu) {
        auto* made = engine::GameObject::Create(name)->AddComponent<Tut_CustomizationPlayerHolder>();
        made->cpuPlayer = cpu;
        return made;
      };
      manager->playerCustomizationHolder = holder("PlayerHolder", false);
      manager->cpuPlayerCustomizationHolder = holder("CPUHolder", true);
      engine::GameObject* screenObject = engine::GameObject::Create("MatchScreen");
      screenObject->SetActive(false);
      auto* matchScreen = screenObject->AddComponent<VSUIManager>();
      // The animator sits on a child called Rig and not on the character's root. The confirmation
      // test relies on this when it reads the trigger through the root's first child.
      const auto character = [](const std::string& name) {
        engine::GameObject* root = engine::GameObject::Create(name);
        engine::GameObject::Create("Rig", root->transform())->AddComponent<engine::anim::Animator>();
        return root;
      };
      engine::ui::Canvas* canvas = engine::ui::UiObjects::CreateCanvas("Canvas", 0);
      selector_ = scenes::BuildTutorialPickScreen(canvas->transform(), c->gameObject(),
                                                  {character("Character0"), character("Character1")}, matchScreen);
      pickScreen_ = canvas->transform()->Find(scenes::kTutorialPickScreen)->gameObject();
      TutorialPhase* pick = AddStep(c, "Pick");
      pick->checkpointToSave = true;
      pick->tutorialCheckpoint = TutorialCheckpoint::PLAYER_SELECTED;
      // Entering this step is what starts the selection. A load that resumes after the pick never
      // enters it, so the skill displays are not filled in that case.
      pick->OnEnterPhaseImmediately.push_back([this] { selector_->InitializePlayerSelect(); });
      // The exit handler has to advance the chain itself: the controller's InvokeOnExitPhase only
      // tells the current step to end, while GoToNextPhase makes the following step current.
      pick->OnExitPhase.push_back([c] { c->GoToNextPhase(); });
      AddStep(c, "Drill", pick);
      // The initial step is used when the checkpoint is NONE. At PLAYER_SELECTED the controller
      // looks for the step that saves this checkpoint and enters the one after it, here Drill.
      c->initialPhase = pick;
    });
    Step(1);
  }

  // "<player> against <opponent>" once the match manager has placed the two characters under its holders.
  std::string Placement() {
    // Reads the name of the holder's first child, or "nobody" when the holder is empty. Before the
    // placement the whole text is therefore "nobody against nobody".
    const auto placed = [](const char* holder) {
      engine::Transform* own = engine::GameObject::Find(holder)->transform();
      return own->childCount() > 0 ? own->GetChild(0)->gameObject()->name() : std::string("nobody");
    };
    return placed("PlayerHolder") + " against " + placed("CPUHolder");
  }

  // The path is relative to the pick screen and also reaches objects that are switched off, which
  // the checks on activeSelf depend on.
  engine::GameObject* Screen(const std::string& path) {
    return pickScreen_->transform()->Find(path)->gameObject();
  }
  // Fires the click event directly, with no pointer involved, so whether the button is
  // interactable has to be checked separately.
  void Tap(const std::string& button) { Screen(button)->GetComponent<engine::ui::Button>()->onClick.Invoke(); }
  std::string Text(const std::string& path) { return Screen(path)->GetComponent<engine::ui::TextGraphic>()->text(); }
  // The bar's own object is only the frame of the lookup; the filled share, from 0 to 1, is read
  // from its child named Fill.
  float Fill(const std::string& bar) {
    return Screen(bar)->transform()->Find("Fill")->gameObject()->GetComponent<engine::ui::Image>()->fillAmount();
  }
  // A collection entry starts with the item's ID, and further data follows after the first '&'. An
  // entry without '&' is returned whole, because substr then runs to the end of the string.
  std::vector<std::string> CollectedIDs() {
    std::vector<std::string> ids;
    for (const std::string& entry : CustomizationItemsCollection::itemCollectionStrings)
      ids.push_back(entry.substr(0, entry.find('&')));
    return ids;
  }

  // The static hook hands out this member's address, so it has to live as long as the hook is set.
  rackshot::testing::FakeItemBuilder builder_;
  // This pointer and the two below are set by LoadPick and are null before it. They point into the
  // loaded scene, so a second LoadPick replaces them and copies of the old values must not be
  // kept.
  TutorialController* controller_ = nullptr;
  TutorialPlayerSelector* selector_ = nullptr;
  engine::GameObject* pickScreen_ = nullptr;
  // Thumbnail keys in the order of the requests. They pile up across selections and loads until a
  // test clears them.
  std::vector<std::string> iconKeys;
};

TEST_F(TutorialPickTest, EachSetShowsTheSumsOfItsItemsLevelZeroSkills) {
  LoadPick(false);
  // Set 0: character, shirt, shorts, sneakers, ball and booster #0 against maxima of 20.
  const struct {
    const char* skill;
    int sum;
  } set0[] = {{"Speed", 7}, {"Accuracy", 8}, {"Coolness", 7}, {"Luck", 8}, {"Stamina", 9}};
  // Speed 7 is shorts 3 plus sneakers 4, and its bar is 7 / 20 = 0.35. Accuracy 8 is ball 4 plus
  // character 4. Counting the second level or an item outside the set would change these sums.
  for (const auto& s : set0) {
    EXPECT_EQ(Text(std::string("Set0/") + s.skill + "Text"), std::to_string(s.sum)) << s.skill;
    EXPECT_FLOAT_EQ(Fill(std::string("Set0/") + s.skill + "Bar"), static_cast<float>(s.sum) / 20.f) << s.skill;
  }
  EXPECT_TRUE(log().Contains("ATTEMPTING TO GET DATA FOR ID: Boosters#0"));

  // Set 1 misses its shorts: its display keeps the scene's values, the sums gathered so far stay.
  EXPECT_TRUE(log().ContainsError("ERROR ISPAO ZA ID: Shorts#7, message: "));
  EXPECT_FALSE(selector_->startingDataPlayer1.updateVisuals);
  EXPECT_EQ(Text("Set1/SpeedText"), "0");
  EXPECT_EQ(Fill("Set1/SpeedBar"), 0.f);
  EXPECT_EQ(selector_->startingDataPlayer1.currentSpeed, 4 + 2);  // character and sneakers; the shorts missing
  // Character 3, shirt #7 5 and booster #0 2: the ball and the booster are #0 in both sets, and
  // only the character and the outfit differ.
  EXPECT_EQ(selector_->startingDataPlayer1.currentCoolness, 3 + 5 + 2);

  // The choice still works.
  Tap("SelectPlayer1");
  Tap("Confirm");
  EXPECT_EQ(QuorvaneGamesCloudPrefs::GetString(TutorialPlayerSelector::kSelectedPlayerKey), "Characters#1");
}

// The shipped catalogue holds both sets: each shows its own sums, and neither is left without its display.
TEST_F(TutorialPickTest, BothSetsReadFromTheShippedCatalogue) {
  std::string error;
  const std::optional<nlohmann::json> shipped = rackshot::testing::ShippedCatalogueData(error);
  ASSERT_TRUE(shipped) << error;
  // The starting data looks its items up in this static catalogue, so the sums can be checked
  // without loading a scene.
  CustomizationItemsCollection::SetCustomizationItems(CustomizationItems::FromJson(*shipped));
  const struct {
    const char* character;
    const char* outfit;
    std::vector<int> sums;  // speed, accuracy, coolness, luck, stamina
  } sets[] = {{"Characters#0", "#0", {7, 8, 7, 8, 9}}, {"Characters#1", "#7", {10, 9, 8, 8, 4}}};
  for (const auto& set : sets) {
    TutorialPlayerSelector::PlayerStartingData data;
    const std::string outfit = set.outfit;
    // Only the character and three outfit pieces are passed, so "#7" becomes Shirts#7, Shorts#7
    // and Sneakers#7. The ball and the booster are not chosen here.
    data.SetPlayerStartingData(set.character, "Shirts" + outfit, "Shorts" + outfit, "Sneakers" + outfit);
    data.RefreshMaxSkills(20.f, 20.f, 20.f, 20.f, 20.f);
    data.SetupPlayerData();
    // The flag is the counterpart of the missing shorts in the test above: there one absent item
    // turned it off, here it must stay on for both sets.
    EXPECT_TRUE(data.updateVisuals) << set.character;
    EXPECT_EQ((std::vector<int>{data.currentSpeed, data.currentAcc, data.currentCoolness, data.currentLuck,
                                data.currentStamina}),
              set.sums)
        << set.character;
  }
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(TutorialPickTest, ConfirmingSetOneGivesItsItemsStoresTheChoiceAndPlacesThePlayersLater) {
  LoadPick();
  EXPECT_FALSE(Screen("Confirm")->activeSelf());
  Tap("SelectPlayer0");
  EXPECT_TRUE(Screen("Confirm")->activeSelf());
  EXPECT_FALSE(Screen("Prompt")->activeSelf());
  EXPECT_FALSE(Screen("Arrows")->activeSelf());
  EXPECT_TRUE(Screen("Selector")->activeSelf());
  // The marker moves with the selection: x is -253 for the left character and 253 for the right
  // one.
  EXPECT_EQ(Screen("Selector")->transform()->localPosition().x, -253.f);
  Tap("SelectPlayer1");
  const engine::Vector3 marker = Screen("Selector")->transform()->localPosition();
  EXPECT_EQ(marker.x, 253.f);
  EXPECT_EQ(marker.y, -180.f);
  // Each selection asks for two icons, the opponent's first and the chosen character's second.
  // Selecting 0 gives #1 then #0, and selecting 1 afterwards gives #0 then #1.
  EXPECT_EQ(iconKeys, (std::vector<std::string>{"characters#1_small", "characters#0_small", "characters#0_small",
                                                "characters#1_small"}));

  // Loading at NONE has already logged the tutorial's start event. Clearing the records lets the
  // count of one below cover the confirmation alone.
  services().analytics().ClearRecords();
  Tap("Confirm");
  EXPECT_FALSE(Screen("Confirm")->activeSelf());
  EXPECT_FALSE(Screen("SelectPlayer0")->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_FALSE(Screen("SelectPlayer1")->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_FALSE(Screen("Ball1")->activeSelf());
  EXPECT_TRUE(Screen("Ball0")->activeSelf());
  // The trigger is expected on the rig of the chosen character, which is why Character1's first
  // child is asked.
  EXPECT_TRUE(engine::GameObject::Find("Character1")->transform()->GetChild(0)->gameObject()
                  ->GetComponent<engine::anim::Animator>()->IsTriggerSet("PlayerSelected"));

  EXPECT_EQ(QuorvaneGamesCloudPrefs::GetString(TutorialPlayerSelector::kSelectedPlayerKey), "Characters#1");
  EXPECT_EQ(TutorialController::tutorialCheckpoint, TutorialCheckpoint::PLAYER_SELECTED);
  // 7 is the stored number of PLAYER_SELECTED. The default of -1 tells a missing key apart from
  // any checkpoint in the list.
  EXPECT_EQ(LocalSettings::GetInt(TutorialController::kCheckpointKey, -1), 7);
  EXPECT_TRUE(log().Contains("[EVENT] selected player index: 1"));
  const auto& events = services().analytics().events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "qv_tutorial_player_picked");
  EXPECT_EQ(events[0].parameters, (std::vector<engine::services::Parameter>{{"player_id", 1}}));

  // One item for each of the six categories, listed in the catalogue's category order: ball and
  // booster #0, the outfit #7 and the chosen character.
  EXPECT_EQ(CollectedIDs(), (std::vector<std::string>{"Balls#0", "Sneakers#7", "Boosters#0", "Shirts#7", "Shorts#7",
                                                      "Characters#1"}));

  // The placement and the step's end come 3.5 s after Confirm.
  RunFor(3.4);
  EXPECT_EQ(Placement(), "nobody against nobody");
  EXPECT_EQ(controller_->currentPhase->gameObject()->name(), "Pick");
  RunFor(0.2);
  EXPECT_EQ(Placement(), "Character1 against Character0");
  EXPECT_FALSE(Screen("Ball0")->activeSelf());
  EXPECT_FALSE(pickScreen_->activeSelf());
  EXPECT_EQ(controller_->currentPhase->gameObject()->name(), "Drill");
  ASSERT_NE(CustomizationItemsCollection::GetSetupData(), nullptr);
  EXPECT_EQ(rackshot::testing::LineUps().front().second.size(), 6u);

  // The choice is locked.
  selector_->ButtonClicked_SelectPlayer0();
  selector_->ButtonClicked_Confirm();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(QuorvaneGamesCloudPrefs::GetString(TutorialPlayerSelector::kSelectedPlayerKey), "Characters#1");
}

TEST_F(TutorialPickTest, TheHintShowsFiveSecondsAfterTheFirstSelectionUnlessConfirmed) {
  LoadPick();
  Tap("SelectPlayer0");
  RunFor(2.0);
  Tap("SelectPlayer1");
  RunFor(2.0);
  // Selections at 0, 2 and 4 s do not restart the wait: the hand is still hidden at 4.9 s and
  // shown at 5.1 s. A timer restarted by the last tap would end only at 9 s.
  Tap("SelectPlayer0");
  RunFor(0.9);
  EXPECT_FALSE(Screen("Hand")->activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(Screen("Hand")->activeSelf());
  Tap("Confirm");
  EXPECT_FALSE(Screen("Hand")->activeSelf());

  // Confirmed before the hint: it never comes.
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::NONE;
  LoadPick();
  Tap("SelectPlayer1");
  RunFor(4.0);
  Tap("Confirm");
  RunFor(10.0);
  EXPECT_FALSE(Screen("Hand")->activeSelf());
}

TEST_F(TutorialPickTest, ARestartAfterThePickRestoresTheStoredChoiceWithoutThePick) {
  // The icons keep the order of a live selection, opponent first. The case with error set expects
  // character 0 to be placed as a fallback, along with a logged error.
  const struct {
    const char* stored;
    const char* placed;
    std::vector<std::string> icons;
    bool error;
  } cases[] = {
      {"Characters#1", "Character1 against Character0", {"characters#0_small", "characters#1_small"}, false},
      {"Characters#0", "Character0 against Character1", {"characters#1_small", "characters#0_small"}, false},
      {"", "Character0 against Character1", {"characters#1_small", "characters#0_small"}, true},
  };
  for (const auto& c : cases) {
    // A restart is imitated by writing the choice to the store and setting the static checkpoint
    // by hand, then loading the scene anew.
    QuorvaneGamesCloudPrefs::SetString(TutorialPlayerSelector::kDocument, TutorialPlayerSelector::kSelectedPlayerKey,
                                       c.stored);
    TutorialController::tutorialCheckpoint = TutorialCheckpoint::PLAYER_SELECTED;
    // All cases share one fixture, so the log and the icon keys of the previous round have to go
    // before the exact comparisons below.
    log().Clear();
    iconKeys.clear();
    LoadPick();
    // The placement is there right after the load, without the 3.5 s wait, because the controller
    // restores the players before it enters the step.
    EXPECT_EQ(Placement(), c.placed) << c.stored;
    EXPECT_EQ(iconKeys, c.icons) << c.stored;
    EXPECT_EQ(log().ContainsError("is neither Characters#0 nor Characters#1"), c.error) << c.stored;
    EXPECT_FALSE(Screen("Ball0")->activeSelf()) << c.stored;
    EXPECT_FALSE(Screen("Ball1")->activeSelf()) << c.stored;
    EXPECT_FALSE(pickScreen_->activeSelf()) << c.stored;
    EXPECT_EQ(controller_->currentPhase->gameObject()->name(), "Drill") << c.stored;
    // No skill lookup may appear: the pick's step is skipped, and with it the call that
    // initializes the selection.
    EXPECT_FALSE(log().Contains("ATTEMPTING TO GET DATA FOR ID")) << c.stored;
    // The restored choice is a confirmed one: the pick's buttons change nothing.
    selector_->ButtonClicked_SelectPlayer1();
    selector_->ButtonClicked_Confirm();
    EXPECT_EQ(QuorvaneGamesCloudPrefs::GetString(TutorialPlayerSelector::kSelectedPlayerKey), c.stored);
  }
}

}  // namespace
