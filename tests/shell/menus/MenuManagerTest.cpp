/*
 * Opens and closes panels by name through the menu manager and checks the current name, the back
 * stack and each panel's animation. Set-up builds one scene and steps until the initial menu is
 * open; every test starts from there with a single stack entry. Requests change the target state
 * and the stack inside the call, but the panels play their clips over later frames, so the tests
 * check once right after a call and again after stepping. Frame counts rest on half-second clips
 * of 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Core.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "tests/shell/menus/MenuTestScene.h"
#include "tests/support/EngineTest.h"

namespace {

class MenuManagerTest : public rackshot::testing::EngineTest {
 protected:
  // The base set-up comes first because the scene is loaded into the engine it prepares. The three
  // frames let the manager register its panels and open the initial menu, which the tests take for
  // granted.
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene("MenuScene", [this] { scene_.Build(); });
    Step(3);
  }

  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& entry : scene_.back->st) names.push_back(entry.name);
    return names;
  }

  // Frames until the panel's object is inactive (-1 if it never happens within the budget).
  int FramesUntilInactive(const Menu* menu, int budget = 200) {
    // The check comes before the step, so a panel that is already inactive gives 0, and otherwise
    // the result is the number of frames stepped.
    for (int frame = 0; frame < budget; ++frame) {
      if (!menu->gameObject()->activeSelf()) return frame;
      Step();
    }
    return -1;
  }

  menutest::Scene scene_;
};

TEST_F(MenuManagerTest, InitializingRegistersEveryPanelClosedButTheInitialMenu) {
  MenuManager* manager = scene_.manager.get();
  EXPECT_EQ(MenuManager::Instance(), manager);
  // Three menus and three pop-ups share one registry, so a pop-up is found through GetMenu as
  // well.
  EXPECT_EQ(manager->allMenus.size(), 6u);
  for (const char* name : {"ProfileMenu", "PlainMenu", "RatePopup", "SurrenderPopup", "PlainPopup"}) {
    ASSERT_NE(manager->GetMenu(name), nullptr) << name;
    EXPECT_FALSE(manager->GetMenu(name)->gameObject()->activeSelf()) << name;
  }
  EXPECT_TRUE(scene_.baseMenus->gameObject()->activeSelf());
  EXPECT_TRUE(scene_.baseMenus->IsOpen());
  EXPECT_EQ(manager->CurrentMenuName(), "BaseMenus");
  EXPECT_EQ(Stack(), std::vector<std::string>{"BaseMenus"});

  // Look-ups ignore letter case; the first registration of a name wins.
  EXPECT_EQ(manager->GetMenu("baseMENUS"), scene_.baseMenus.get());
  // The name differs only in case from one already registered, and the panel is another one. The
  // look-up below must still give the profile menu, so a repeated registration replaces nothing.
  manager->RegisterMenu("PROFILEMENU", scene_.plainMenu.get());
  EXPECT_EQ(manager->GetMenu("profilemenu"), scene_.profileMenu.get());
  EXPECT_FALSE(manager->MenuExists("Nowhere"));
}

TEST_F(MenuManagerTest, OpeningAMenuLetsTheOldOneDepartToItsEndPoint) {
  MenuManager* manager = scene_.manager.get();
  manager->OpenMenu("ProfileMenu", true, 100, true);
  // The new menu arrives at once, while the old one departs.
  EXPECT_TRUE(scene_.profileMenu->gameObject()->activeSelf());
  EXPECT_EQ(scene_.baseMenus->targetState(), Menu::DEPARTING_HASH);
  EXPECT_EQ(manager->CurrentMenuName(), "ProfileMenu");
  EXPECT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "ProfileMenu"}));
  // Three frames are far fewer than the 30 of the arrival clip: a panel counts as open once its
  // arrival is playing, not when it has ended.
  ASSERT_TRUE(RunUntil([&] { return scene_.profileMenu->IsOpen(); }, 3));

  // Departing at 100 percent takes the whole half-second clip.
  const int frames = FramesUntilInactive(scene_.baseMenus.get());
  // The wait above may have used up to three of the 30 departure frames, which gives the lower
  // bound of 27. The upper bound leaves two frames for the state change and the switching off.
  EXPECT_GE(frames, 27);
  EXPECT_LE(frames, 32);
  EXPECT_FALSE(scene_.baseMenus->IsOpen());

  // Immediately: the old menu goes as soon as its departure plays.
  manager->OpenMenuImmediately("PlainMenu");
  EXPECT_TRUE(scene_.plainMenu->IsOpen());  // no animation: open at once
  // A departure played to its end would need about 30 frames, so a limit of three tells the
  // immediate change from the ordinary one.
  EXPECT_LE(FramesUntilInactive(scene_.profileMenu.get()), 3);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "ProfileMenu", "PlainMenu"}));
}

TEST_F(MenuManagerTest, TheCurrentMenuAndTheStackTopAreComparedExactly) {
  MenuManager* manager = scene_.manager.get();
  // The name equals both the current menu's name and the top of the stack, so the call neither
  // animates the panel nor pushes a second entry.
  manager->OpenMenu("BaseMenus", true, 100, true);
  Step();
  EXPECT_TRUE(scene_.baseMenus->IsOpen());
  EXPECT_EQ(scene_.baseMenus->targetState(), Menu::NONE_HASH);  // no panel changed
  EXPECT_EQ(Stack(), std::vector<std::string>{"BaseMenus"});

  // Another spelling finds the same panel, but it is not the current name: the panel departs and arrives
  // again, and the spelling is pushed as a new entry.
  manager->OpenMenu("baseMENUS", true, 100, true);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "baseMENUS"}));
  EXPECT_EQ(manager->currentMenu.get(), scene_.baseMenus.get());
}

TEST_F(MenuManagerTest, UnregisteredNamesAreReportedAndStillPushed) {
  MenuManager* manager = scene_.manager.get();
  log().Clear();
  manager->OpenMenu("Missing", true, 100, true);
  EXPECT_TRUE(log().ContainsError("CUSTOM ERROR - The menu [Missing] you are trying to open is not registered"));
  // The name is pushed although no panel was found for it, while the current menu stays as it was.
  // The stack can therefore hold names that have no panel behind them.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "Missing"}));
  EXPECT_EQ(manager->CurrentMenuName(), "BaseMenus");

  manager->OpenPopUpMenu("NoPopup");
  EXPECT_TRUE(log().ContainsError("CUSTOM ERROR - The popup [NoPopup] you are trying to open is not registered"));
  EXPECT_EQ(Stack().back(), "NoPopup");

  manager->CloseMenu("Ghost", "", 100, true);
  EXPECT_TRUE(log().ContainsError("CUSTOM ERROR - The menu [Ghost] you are trying to close is not registered"));

  // Closing towards an unregistered menu opens nothing until the closing panel reached its end point, then
  // tries once more (and reports it again).
  log().Clear();
  manager->CloseMenu("BaseMenus", "Later", 100, true);
  EXPECT_EQ(log().Count("CUSTOM ERROR - The menu [Later]"), 0u);
  // Ten frames are a third of the departure, too early for the next menu to be tried. The error
  // may appear only in the wait that follows, by which time the closing panel has been switched
  // off.
  Step(10);
  EXPECT_EQ(log().Count("CUSTOM ERROR - The menu [Later]"), 0u);
  ASSERT_TRUE(RunUntil([&] { return log().Count("CUSTOM ERROR - The menu [Later]") > 0; }, 40));
  EXPECT_FALSE(scene_.baseMenus->gameObject()->activeSelf());
}

TEST_F(MenuManagerTest, APopUpIsNamedFromItsArrivalToTheEndOfItsDeparture) {
  MenuManager* manager = scene_.manager.get();
  manager->OpenPopUpMenu("SurrenderPopup");
  // Asked to open, not yet playing its arrival.
  EXPECT_EQ(manager->CurrentMenuName(), "BaseMenus");
  // The two getters differ just in this gap: one names a pop-up from the moment it is asked for,
  // the other only once its arrival plays.
  EXPECT_EQ(manager->CurrentMenuNameAndOpening(), "SurrenderPopup");
  ASSERT_TRUE(RunUntil([&] { return manager->CurrentMenuName() == "SurrenderPopup"; }, 3));
  EXPECT_EQ(manager->currentMenu.get(), scene_.baseMenus.get());  // the menu below keeps its place
  EXPECT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "SurrenderPopup"}));

  // Opening an open pop-up again animates nothing.
  manager->OpenPopUpMenuWithoutAddingToStack("SurrenderPopup");
  EXPECT_EQ(scene_.surrenderPopup->targetState(), Menu::NONE_HASH);

  manager->ClosePopUpMenu("SurrenderPopup");
  Step(10);
  // Ten of the 30 departure frames have played. The pop-up is still on screen and keeps its name
  // as the current one until its object is switched off.
  EXPECT_EQ(manager->CurrentMenuName(), "SurrenderPopup");
  ASSERT_TRUE(RunUntil([&] { return !scene_.surrenderPopup->gameObject()->activeSelf(); }, 40));
  EXPECT_EQ(manager->CurrentMenuName(), "BaseMenus");
}

TEST_F(MenuManagerTest, PanelsRaiseTheirActionsAndReturnAfterTheFirstArrival) {
  MenuManager* manager = scene_.manager.get();
  Menu* profile = scene_.profileMenu.get();
  profile->twoArrivals = true;
  int opened = 0, closed = 0;
  profile->additionalLogicOnOpen.AddListener([&] { ++opened; });
  profile->additionalLogicOnClose.AddListener([&] { ++closed; });

  manager->OpenMenu("ProfileMenu", true, 100, true);
  EXPECT_EQ(profile->targetState(), Menu::ARRIVAL_HASH);
  // The open action is raised inside the call, before a single frame of the arrival has played.
  // The close action below behaves the same way at the start of a departure.
  EXPECT_EQ(opened, 1);
  ASSERT_TRUE(RunUntil([&] { return profile->IsOpen(); }, 3));
  EXPECT_TRUE(profile->firstArrivalDone);

  manager->OpenMenu("BaseMenus", true, 100, true);
  EXPECT_EQ(closed, 1);
  // A result of -1 would mean that the panel never went. Waiting here also lets the departure
  // finish, so that the next opening starts from an inactive panel.
  ASSERT_GE(FramesUntilInactive(profile), 0);

  manager->OpenMenu("ProfileMenu", true, 100, true);
  // With twoArrivals set and the first arrival done, the same request now picks the returning
  // clip. The open action is still raised, which brings its count to 2.
  EXPECT_EQ(profile->targetState(), Menu::RETURNING_HASH);
  Step(2);
  EXPECT_TRUE(profile->animator()->GetCurrentAnimatorStateInfo(0).IsName("Returning"));
  EXPECT_EQ(opened, 2);
}

TEST_F(MenuManagerTest, AnAnimatedPanelWithoutAnAnimatorIsReportedAndOpensAtOnce) {
  // This test loads a scene of its own, so it keeps its own references instead of using the
  // fixture's, which belong to the scene from set-up.
  engine::Ref<Menu> broken;
  engine::Ref<MenuManager> manager;
  log().Clear();
  LoadScene("BrokenMenu", [&] {
    engine::GameObject* ui = engine::GameObject::Create("Menus");
    manager = ui->AddComponent<MenuManager>();
    ui->AddComponent<BackButtonLogic>();
    engine::GameObject* holder = engine::GameObject::Create("MenusHolder", ui->transform());
    manager->menusHolder = holder->transform();
    // The last argument leaves out the animator: the content child exists and the panel asks for
    // animation, but there is nothing to play it.
    broken = menutest::MakePanel(holder->transform(), "Broken", true, false);
    // As the initial menu it is opened by the manager during the three steps below, so the error
    // appears without an explicit request.
    manager->initialMenu = broken.get();
  });
  Step(3);
  EXPECT_TRUE(log().ContainsError("CUSTOM ERROR - No Animator component on first child object"));
  ASSERT_TRUE(broken);
  EXPECT_TRUE(broken->IsOpen());
  // It never held the back key.
  EXPECT_FALSE(BackButtonLogic::BackKeyHeld());
}

}  // namespace
