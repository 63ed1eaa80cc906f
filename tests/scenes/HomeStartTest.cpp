// The home scene's controller as the scene builds it: the three ways of its start-up (a stored box that waits
// for the catalogue and its thumbnails, the return from a tournament match, the normal start) with the courts,
// music and "qv_homescene" in the start frame; the camera's glide between the tab poses; the versus screen's
// hand-over of the opponent; and the back key at the bottom of the stack, with the exit pop-up.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "items/loader/SetUpDataResolver.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Core.h"
#include "platform/engine/runtime/Application.h"
#include "platform/ui/ScreenDriver.h"
#include "scenes/HomeScene.h"
#include "shell/camera/MoveAroundCameraHelper.h"
#include "shell/courts/CourtsController.h"
#include "shell/header/FooterController.h"
#include "shell/home/HomeController.h"
#include "shell/home/HomeLinks.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"
#include "shell/tournaments/TournamentsController.h"
#include "tests/support/ServicesTest.h"
#include "tutorial/TutorialController.h"

namespace {

using Zorvatti::Analytics::AnalyticsManager;
using QuorvaneGames::Tournaments::TournamentData;
using QuorvaneGames::Tournaments::TournamentsController;
using Branch = HomeController::StartBranch;
using State = FooterController::FooterState;
using ::testing::ElementsAre;

constexpr const char* kStoredBox = "lootbox_rookie|Court 1###-1|115|D|0|-###w";

class HomeStartTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore("home-player");
    TutorialController::tutorialCheckpoint = TutorialCheckpoint::COMPLETED;
    // The home events go out whether or not the tutorial is finished.
    AnalyticsManager::tutorialFinishedHook = [] { return false; };
    engine::GameObject* analytics = engine::GameObject::Create("AnalyticsManager");
    auto* manager = analytics->AddComponent<AnalyticsManager>();
    manager->cloudAnalytics = analytics->AddComponent<QuorvaneGamesCloudAnalytics>();
    engine::DontDestroyOnLoad(analytics);
  }
  void TearDown() override {
    AnalyticsManager::tutorialFinishedHook = {};
    ServicesTest::TearDown();
  }

  // Loads the home scene (`before` runs first in its build, `after` once it is built) and runs up to the end of
  // its start frame.
  void StartHome(const std::function<void()>& before = {}, const std::function<void()>& after = {}) {
    LoadScene("HomeScene", [before, after] {
      if (before) before();
      scenes::BuildHomeScene();
      if (after) after();
    });
    Step();  // the load
    services().analytics().ClearRecords();
    Step();  // the start frame
  }

  static HomeController* home() { return HomeController::Instance(); }
  static FooterController* footer() { return FooterController::Instance(); }

  static std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (const auto& entry : BackButtonLogic::Instance()->st) names.push_back(entry.name);
    return names;
  }
  static bool Shown(const char* menu) {
    Menu* panel = MenuManager::Instance()->GetMenu(menu);
    return panel && panel->gameObject()->activeSelf();
  }
  static bool CharacterShown() { return home()->playerHolder && home()->playerHolder->activeSelf(); }
  static std::string CharacterSlot() {
    engine::Transform* slot = home()->PlayerSlot();
    return slot ? slot->gameObject()->name() : "";
  }
  // The parameters of each event of that name sent since the start frame began.
  std::vector<std::vector<engine::services::Parameter>> Sent(const std::string& event) {
    std::vector<std::vector<engine::services::Parameter>> found;
    for (const auto& sent : services().analytics().events())
      if (sent.name == event) found.push_back(sent.parameters);
    return found;
  }
  // The start-up's set-up that every way ends with, checked at the end of the start frame.
  void ExpectSetUpInTheStartFrame() {
    EXPECT_FALSE(home()->courtsController->courtState.empty()) << "the courts list was built";
    SoundManagerUniversal* sounds = SoundManagerUniversal::Instance();
    ASSERT_TRUE(sounds && sounds->music);
    EXPECT_TRUE(sounds->music->isPlaying());
    EXPECT_THAT(Sent("qv_homescene"), ElementsAre(::testing::IsEmpty()));
  }
  void PressBack() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step();
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(engine::ui::TapPath(path)) << path;
    Step();
    engine::ui::ReleasePointer();
    Step();
  }
};

TEST_F(HomeStartTest, TheNormalStartAndTheReturnFromATournamentMatch) {
  struct Case {
    const char* name;
    bool tournamentMatch;
    Branch branch;
    std::vector<std::string> stack;
    State tab;
    bool homeScreen, character;
  };
  const Case cases[] = {
      {"normal", false, Branch::Normal, {"BaseMenus"}, State::HOME, true, true},
      {"tournament", true, Branch::TournamentReturn, {"BaseMenus", "TournamentDetailsMenu"}, State::CHALLENGES, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tournament = std::make_shared<TournamentData>();
    TournamentsController::tournamentMatchStarted = c.tournamentMatch;
    TournamentsController::currentlySelectedTournament = tournament;
    std::vector<std::string> calls;
    StartHome({}, [&calls] {
      HomeLinks::tournaments.setUpHomeSceneMenu = [&calls] { calls.push_back("list"); };
      HomeLinks::tournaments.setUpTournamentsDetailsMenu = [&calls](const std::shared_ptr<TournamentData>& shown) {
        calls.push_back(shown == TournamentsController::currentlySelectedTournament ? "details" : "other details");
      };
    });
    ExpectSetUpInTheStartFrame();
    EXPECT_EQ(home()->startBranch, c.branch);
    EXPECT_FALSE(TournamentsController::tournamentMatchStarted);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_TRUE(Shown("BaseMenus"));
    EXPECT_EQ(footer()->CurrentState(), c.tab);
    EXPECT_EQ(footer()->backButtonActive, c.tournamentMatch);
    EXPECT_EQ(home()->homeScreenActive, c.homeScreen);
    EXPECT_EQ(home()->courtCameraMoveHelper->enableMove, c.homeScreen) << "the sway";
    EXPECT_EQ(CharacterShown(), c.character);
    // The details are filled with the tournament just played once the frame of the list's rebuild is over.
    const std::vector<std::string> filled = c.tournamentMatch ? std::vector<std::string>{"list", "details"}
                                                              : std::vector<std::string>{};
    EXPECT_EQ(calls, filled);
  }
}

TEST_F(HomeStartTest, AStoredBoxOpensOverTheWaitingBaseMenusOnceTheCatalogueAndItsThumbnailsAreIn) {
  struct Case {
    const char* name;
    bool thumbnails;      // the item loader is there to answer them
    bool catalogue;       // the box kinds can be had
    const char* error;    // the line a failure leaves
  };
  const Case cases[] = {{"both in", true, true, nullptr},
                        {"no thumbnails", false, true, "THUBNAIL FAIL ON LOAD"},
                        {"no catalogue", true, false, "[LOOTBOX] - Failed to load LootBox data"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::SetString(LootBoxRewardsHelper::kDocument,
                                                                LootBoxRewardsHelper::kUnfinishedLootBoxKey, kStoredBox);
    OpenLootBoxMenuHandler::source = LootboxSource::shop;
    // A tournament match before the stored box must not make the next court match a tournament match.
    TournamentsController::tournamentMatchStarted = true;
    engine::Ref<SetUpDataResolver> loader;
    int baseOpenings = 0;
    StartHome(
        [&] {
          if (c.thumbnails && !SetUpDataResolver::Instance())
            loader = engine::GameObject::Create("Loader")->AddComponent<SetUpDataResolver>();
          if (!c.thumbnails && SetUpDataResolver::Instance())
            engine::DestroyImmediate(SetUpDataResolver::Instance()->gameObject());
        },
        [&] {
          Menu* base = engine::GameObject::Find("Canvas")->transform()->Find("Menus/BaseMenus")->GetComponent<Menu>();
          base->additionalLogicOnOpen.AddListener(base, [&baseOpenings] { ++baseOpenings; });
          if (c.catalogue) return;
          auto* helper = engine::GameObject::Find("LootBoxRewardsHelper")->GetComponent<LootBoxRewardsHelper>();
          helper->loadFromRemote = false;
          helper->lootBoxIDsSO = nullptr;
        });
    ExpectSetUpInTheStartFrame();
    EXPECT_EQ(home()->startBranch, Branch::StoredLootBox);
    EXPECT_FALSE(TournamentsController::tournamentMatchStarted);

    RunFor(1.0);
    if (!c.error) {
      EXPECT_EQ(baseOpenings, 0) << "no menu opens: the opening screen comes over the waiting base menus";
      EXPECT_THAT(Stack(), ElementsAre("BaseMenus", "OpenLootBoxMenu"));
      EXPECT_EQ(OpenLootBoxMenuHandler::source, LootboxSource::match);
      EXPECT_FALSE(CharacterShown());
      EXPECT_FALSE(home()->homeScreenActive);
    } else {
      EXPECT_TRUE(log().ContainsError(c.error));
      // The home screen opens as in a normal start; the box stays stored for a later visit.
      EXPECT_EQ(baseOpenings, 1);
      EXPECT_THAT(Stack(), ElementsAre("BaseMenus"));
      EXPECT_TRUE(Shown("BaseMenus"));
      EXPECT_TRUE(home()->homeScreenActive);
      EXPECT_TRUE(CharacterShown());
      EXPECT_EQ(OpenLootBoxMenuHandler::source, LootboxSource::shop);
      EXPECT_TRUE(LootBoxRewardsHelper::CheckForUninishedLootBox());
    }
  }
}

TEST_F(HomeStartTest, TheCameraGlidesFromTheCustomizationPoseAndJumpsFromAnyOtherTab) {
  StartHome();
  RunFor(0.5);
  HomeController* controller = home();
  engine::Transform* camera = controller->courtCamera.get();
  engine::Transform* homePose = controller->courtCameraHomePos.get();
  engine::Transform* customizePose = controller->courtCameraCustomizePos.get();
  const auto at = [camera](const engine::Transform* pose) {
    return camera->position() == pose->position() && camera->rotation() == pose->rotation();
  };
  // Frames until the camera's move is over, and whether it was between the poses halfway through.
  const auto glide = [&](const engine::Transform* from, const engine::Transform* to) {
    int frames = 0;
    bool between = false;
    while (controller->moveRotateCameraRoutine.IsRunning() && frames < 600) {
      Step();
      if (++frames == 12)
        between = engine::math::Distance(camera->position(), from->position()) > 0.1f &&
                  engine::math::Distance(camera->position(), to->position()) > 0.1f;
    }
    EXPECT_TRUE(between);
    EXPECT_TRUE(at(to));
    return frames / 60.0;
  };

  footer()->ButtonClicked_Customize();
  EXPECT_EQ(CharacterSlot(), "playerSlotCustomizeMenu");
  EXPECT_FALSE(controller->courtCameraMoveHelper->enableMove);
  EXPECT_NEAR(glide(homePose, customizePose), 0.4, 1.5 / 60);

  // Back home from the customization tab: the same glide, and the home slot's turn eases back to none.
  controller->playerSlotHomeMenu->setLocalRotation(engine::math::Euler(0.f, 90.f, 0.f));
  footer()->ButtonClicked_Home();
  EXPECT_EQ(CharacterSlot(), "playerSlotHomeMenu");
  EXPECT_TRUE(controller->playerHolder->transform()->localPosition() == engine::Vector3(0.f, 0.f, 0.f));
  EXPECT_TRUE(controller->courtCameraMoveHelper->enableMove);
  EXPECT_NEAR(glide(customizePose, homePose), 0.4, 1.5 / 60);
  Step(2);
  EXPECT_TRUE(controller->playerSlotHomeMenu->localRotation() == engine::math::Identity());

  // Customize, then the shop: the way home is at once.
  footer()->ButtonClicked_Customize();
  RunFor(0.5);
  footer()->ButtonClicked_Shop();
  EXPECT_FALSE(CharacterShown());
  EXPECT_FALSE(controller->lastMenuWasCustomization);
  footer()->ButtonClicked_Home();
  EXPECT_FALSE(controller->moveRotateCameraRoutine.IsRunning());
  EXPECT_TRUE(at(homePose));
  EXPECT_TRUE(CharacterShown());

  // A second tab within the glide cuts it short: the last one asked for wins.
  footer()->ButtonClicked_Customize();
  Step(6);
  footer()->ButtonClicked_Social();
  footer()->ButtonClicked_Home();
  EXPECT_TRUE(at(homePose));
  Step(30);
  EXPECT_LT(engine::math::Distance(camera->position(), homePose->position()), 0.6f) << "only the sway moves it";
}

TEST_F(HomeStartTest, TheOpponentIsHandedOverWhenTheSecondOfTheTwoEventsArrivesInEachOpening) {
  StartHome();
  RunFor(0.5);
  int handed = 0;
  HomeLinks::versus.handleCPUPlayer = [&handed] { ++handed; };
  const auto openLobby = [this] {
    MenuManager::Instance()->OpenMenu("VSMenu", true, 100, true);
    Step();
  };
  const auto closeLobby = [this] {
    BackButtonLogic::Instance()->RemoveByBackSystem();
    RunFor(0.5);
  };
  const auto modelBuilt = [] { CustomizationPlayerHolder::cpuPlayerInstantiated(); };

  // The model first: the hand-over comes with the opening.
  modelBuilt();
  EXPECT_EQ(handed, 0);
  openLobby();
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(CharacterSlot(), "playerSlotVSMenuStand");
  EXPECT_TRUE(CharacterShown());
  EXPECT_TRUE(home()->CPUPlayerHolder->activeSelf());
  closeLobby();
  EXPECT_FALSE(home()->CPUPlayerHolder->activeSelf());
  EXPECT_FALSE(home()->vsMenuOpened);

  // The next opening does not hand over the last opponent's model; its own model, built later, walks in.
  openLobby();
  EXPECT_EQ(handed, 1);
  modelBuilt();
  EXPECT_EQ(handed, 2);
  modelBuilt();
  EXPECT_EQ(handed, 3) << "each model built while the screen is open walks in";
  closeLobby();
}

TEST_F(HomeStartTest, TheBackKeyAtTheBottomOfTheStackAsksToLeaveOnTheHomeTabOnceTheTutorialIsCompleted) {
  struct Case {
    TutorialCheckpoint checkpoint;
    State tab;
    bool exitPopup;
    State after;
  };
  const Case cases[] = {{TutorialCheckpoint::COMPLETED, State::HOME, true, State::HOME},
                        {TutorialCheckpoint::COMPLETED, State::SHOP, false, State::HOME},
                        {TutorialCheckpoint::NAME_ENTERED, State::HOME, false, State::HOME},
                        {TutorialCheckpoint::PLAYER_SELECTED, State::SHOP, false, State::SHOP},
                        {TutorialCheckpoint::GAMEPLAY_FINISHED, State::CUSTOMIZE, false, State::CUSTOMIZE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.checkpoint));
    SCOPED_TRACE(static_cast<int>(c.tab));
    TutorialController::tutorialCheckpoint = c.checkpoint;
    StartHome();
    if (c.tab == State::SHOP) footer()->ButtonClicked_Shop();
    if (c.tab == State::CUSTOMIZE) footer()->ButtonClicked_Customize();
    RunFor(0.5);
    PressBack();
    RunFor(0.5);
    EXPECT_EQ(Shown(HomeController::kExitPopup), c.exitPopup);
    const std::vector<std::string> stack = c.exitPopup ? std::vector<std::string>{"BaseMenus", "ExitPopup"}
                                                       : std::vector<std::string>{"BaseMenus"};
    EXPECT_EQ(Stack(), stack);
    EXPECT_EQ(footer()->CurrentState(), c.after);
  }

  // Cancel keeps the game; the confirm button sends how many slots hold a box and quits, and the cloud client
  // stops only once every component had its quit.
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::COMPLETED;
  StartHome();
  RunFor(0.5);
  PressBack();
  RunFor(0.5);
  ASSERT_TRUE(Shown(HomeController::kExitPopup));
  Tap("Canvas/Popups/ExitPopup/Content/Cancel");
  RunFor(0.5);
  EXPECT_FALSE(Shown(HomeController::kExitPopup));
  EXPECT_FALSE(engine::Application::quitRequested());
  PressBack();
  RunFor(0.5);
  ASSERT_TRUE(Shown(HomeController::kExitPopup));
  LootBoxSlotsHandler::occupiedSlots = 2;
  services().analytics().ClearRecords();
  Tap("Canvas/Popups/ExitPopup/Content/Confirm");
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_THAT(Sent("qv_exit_game"), ElementsAre(ElementsAre(engine::services::Parameter{"full_lootbox", 2})));
  EXPECT_FALSE(engine::cloud::CloudServices::shutDown());
  engine().Shutdown();
  EXPECT_TRUE(engine::cloud::CloudServices::shutDown());
}

}  // namespace
