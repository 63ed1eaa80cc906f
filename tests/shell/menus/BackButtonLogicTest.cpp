#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Core.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "shell/scenes/SceneController.h"
#include "tests/shell/menus/MenuTestScene.h"
#include "tests/support/ServicesTest.h"

namespace {

using Zorvatti::Analytics::AnalyticsManager;

class BackButtonLogicTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadScene("BackScene", [this] {
      scene_.Build();
      scene_.back->NoMoreElementsEvent.AddPersistentListener([this] { ++noMoreElements_; });
      scene_.back->SystemBackPressedEvent.AddPersistentListener([this] { ++systemBackPressed_; });
    });
    Step(3);
  }

  void TearDown() override {
    engine::Input::Reset();
    BackButtonLogic::occupiedSlots = {};
    ServicesTest::TearDown();
  }

  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& entry : scene_.back->st) names.push_back(entry.name);
    return names;
  }

  // Lets every running panel animation reach its end.
  void Settle() { Step(40); }

  // One press of the back key: down in one frame, up in the next.
  void PressBack() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step();
  }

  menutest::Scene scene_;
  int noMoreElements_ = 0;
  int systemBackPressed_ = 0;
};

TEST_F(BackButtonLogicTest, BackStepsAtTheBottomOfTheStack) {
  BackButtonLogic* back = scene_.back.get();
  EXPECT_EQ(BackButtonLogic::Instance(), back);

  // One entry: the event, the entry stays, the answer is true.
  EXPECT_TRUE(back->RemoveByBackSystem());
  EXPECT_EQ(noMoreElements_, 1);
  EXPECT_EQ(Stack(), std::vector<std::string>{"BaseMenus"});
  EXPECT_TRUE(scene_.baseMenus->gameObject()->activeSelf());

  // Allowed to take the last entry: it closes, and the empty stack raises the event.
  back->disableFirstElementInStack = true;
  EXPECT_TRUE(back->RemoveByBackSystem());
  back->disableFirstElementInStack = false;
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(noMoreElements_, 2);
  Settle();
  EXPECT_FALSE(scene_.baseMenus->gameObject()->activeSelf());

  // Empty: the event and true.
  EXPECT_TRUE(back->RemoveByBackSystem());
  EXPECT_EQ(noMoreElements_, 3);
  EXPECT_FALSE(back->IsStackValidNoInvoke());
  EXPECT_EQ(noMoreElements_, 3);

  // Pushing skips only an exact repeat of the top.
  back->Add("A", BackButtonLogic::TypeOfMenu::Menu);
  back->Add("A", BackButtonLogic::TypeOfMenu::PopUp);
  back->Add("a", BackButtonLogic::TypeOfMenu::Menu);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "a"}));
  EXPECT_EQ(back->GetStackCount(), 2);
}

TEST_F(BackButtonLogicTest, BackStepsCloseTheTopAndReopenTheEntryBelow) {
  MenuManager* manager = scene_.manager.get();
  BackButtonLogic* back = scene_.back.get();
  manager->OpenMenu("ProfileMenu", true, 100, true);
  Settle();
  manager->OpenPopUpMenu("SurrenderPopup");
  Settle();
  ASSERT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "ProfileMenu", "SurrenderPopup"}));

  // A pop-up over the current menu: it departs, the menu below is not animated again.
  EXPECT_TRUE(back->RemoveByBackSystem());
  EXPECT_EQ(scene_.surrenderPopup->targetState(), Menu::DEPARTING_HASH);
  EXPECT_EQ(scene_.profileMenu->targetState(), Menu::NONE_HASH);
  EXPECT_TRUE(scene_.profileMenu->IsOpen());
  Settle();
  EXPECT_FALSE(scene_.surrenderPopup->gameObject()->activeSelf());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "ProfileMenu"}));

  // A menu: it departs and the one below arrives, without a second push.
  EXPECT_TRUE(back->RemoveByBackSystem());
  EXPECT_EQ(scene_.baseMenus->targetState(), Menu::ARRIVAL_HASH);
  Settle();
  EXPECT_FALSE(scene_.profileMenu->gameObject()->activeSelf());
  EXPECT_TRUE(scene_.baseMenus->IsOpen());
  EXPECT_EQ(manager->CurrentMenuName(), "BaseMenus");
  EXPECT_EQ(Stack(), std::vector<std::string>{"BaseMenus"});
  EXPECT_EQ(noMoreElements_, 0);

  // Two pop-ups: closing the upper one leaves the lower one current and open.
  manager->OpenPopUpMenu("SurrenderPopup");
  Settle();
  manager->OpenPopUpMenu("PlainPopup");
  EXPECT_TRUE(back->RemoveByBackSystem());
  EXPECT_FALSE(scene_.plainPopup->gameObject()->activeSelf());
  EXPECT_EQ(manager->currentPopup.get(), scene_.surrenderPopup.get());
  EXPECT_EQ(manager->CurrentMenuName(), "SurrenderPopup");
}

TEST_F(BackButtonLogicTest, APanelThatIgnoresTheBackKeyStopsTheStepUntilItLetsGo) {
  MenuManager* manager = scene_.manager.get();
  BackButtonLogic* back = scene_.back.get();
  manager->OpenPopUpMenu("RatePopup");
  scene_.ratePopup->ignoreSystemBack = true;
  Settle();

  EXPECT_FALSE(back->RemoveByBackSystem());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "RatePopup"}));
  EXPECT_TRUE(scene_.ratePopup->IsOpen());
  // Its close button takes the same step, with the same answer.
  scene_.ratePopup->CloseMenu();
  EXPECT_EQ(scene_.ratePopup->targetState(), Menu::NONE_HASH);

  scene_.ratePopup->ignoreSystemBack = false;
  EXPECT_TRUE(back->RemoveByBackSystem());
  Settle();
  EXPECT_FALSE(scene_.ratePopup->gameObject()->activeSelf());
  EXPECT_EQ(Stack(), std::vector<std::string>{"BaseMenus"});
}

TEST_F(BackButtonLogicTest, TheBackKeyIsHeldUntilEveryRunningAnimationEnds) {
  MenuManager* manager = scene_.manager.get();
  int whileDisabled = 0;
  auto told = BackButtonLogic::OnBackPressedWhileDisabled.Subscribe([&] { ++whileDisabled; });
  manager->OpenPopUpMenu("SurrenderPopup");
  Settle();

  // The key closes the pop-up; while it departs the key is held and only tells the listeners.
  PressBack();
  EXPECT_EQ(systemBackPressed_, 1);
  EXPECT_EQ(Stack(), std::vector<std::string>{"BaseMenus"});
  ASSERT_TRUE(BackButtonLogic::BackKeyHeld());
  EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);  // the animations hold it on their own count
  PressBack();
  EXPECT_EQ(whileDisabled, 1);
  EXPECT_EQ(systemBackPressed_, 1);
  EXPECT_EQ(noMoreElements_, 0);
  ASSERT_TRUE(RunUntil([] { return !BackButtonLogic::BackKeyHeld(); }, 40));
  EXPECT_FALSE(scene_.surrenderPopup->gameObject()->activeSelf());

  // Opening a menu runs two animations; the arrival ends first (at 0 percent), the key stays held until the
  // old menu's departure ends too.
  manager->OpenMenu("ProfileMenu", true, 100, true);
  ASSERT_TRUE(RunUntil([&] { return scene_.profileMenu->IsOpen(); }, 4));
  EXPECT_EQ(Menu::RunningAnimations(), 1);
  PressBack();
  EXPECT_EQ(whileDisabled, 2);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"BaseMenus", "ProfileMenu"}));
  ASSERT_TRUE(RunUntil([] { return !BackButtonLogic::BackKeyHeld(); }, 40));
  EXPECT_FALSE(scene_.baseMenus->gameObject()->activeSelf());
  EXPECT_EQ(Menu::RunningAnimations(), 0);

  // An explicit lock is its writer's alone: set before the animations began or while they run, it survives
  // them; cleared while they run, the key is free once they end.
  struct LockCase {
    const char* name;
    int setAtFrame;    // -1: set before the opening
    int clearAtFrame;  // -1: never cleared
    bool heldAtEnd;
  };
  const std::vector<LockCase> locks = {
      {"set before", -1, -1, true},
      {"set during the arrival", 0, -1, true},
      {"set during the departure", 10, -1, true},
      {"set before, cleared during the departure", -1, 10, false},
  };
  for (const LockCase& lock : locks) {
    SCOPED_TRACE(lock.name);
    const char* next = manager->CurrentMenuName() == "ProfileMenu" ? "BaseMenus" : "ProfileMenu";
    if (lock.setAtFrame < 0) BackButtonLogic::disableGlobalBackButton = true;
    manager->OpenMenu(next, true, 100, true);
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == lock.setAtFrame) BackButtonLogic::disableGlobalBackButton = true;
      if (frame == lock.clearAtFrame) BackButtonLogic::disableGlobalBackButton = false;
      Step();
    }
    EXPECT_EQ(Menu::RunningAnimations(), 0);
    EXPECT_EQ(BackButtonLogic::disableGlobalBackButton, lock.heldAtEnd);
    const int steps = systemBackPressed_;
    PressBack();
    EXPECT_EQ(systemBackPressed_, steps + (lock.heldAtEnd ? 0 : 1));
    BackButtonLogic::disableGlobalBackButton = false;
  }
}

TEST_F(BackButtonLogicTest, APanelHiddenMidAnimationGivesTheBackKeyBack) {
  scene_.manager->OpenMenu("ProfileMenu", true, 100, true);
  ASSERT_TRUE(BackButtonLogic::BackKeyHeld());
  // The scene goes before any animation could finish.
  LoadScene("AfterMenus", [] {});
  Step(2);
  EXPECT_EQ(Menu::RunningAnimations(), 0);
  EXPECT_FALSE(BackButtonLogic::BackKeyHeld());
  // Without a back stack in the scene the look-up is reported.
  log().Clear();
  EXPECT_EQ(BackButtonLogic::Instance(), nullptr);
  EXPECT_TRUE(log().ContainsError("Ne postoji instanca tipa BackButtonLogic"));
}

TEST_F(BackButtonLogicTest, OneBackStackPerSceneAndAManagerIsExpected) {
  engine::Ref<BackButtonLogic> second;
  log().Clear();
  LoadScene("TwoStacks", [&] {
    engine::GameObject::Create("First")->AddComponent<BackButtonLogic>();
    second = engine::GameObject::Create("Second")->AddComponent<BackButtonLogic>();
  });
  Step(3);
  EXPECT_EQ(log().Count("Nije dodeljen MenuManager"), 1u);  // the second went before it looked
  EXPECT_FALSE(second);
  ASSERT_NE(BackButtonLogic::Instance(), nullptr);
  EXPECT_EQ(BackButtonLogic::Instance()->gameObject()->name(), "First");
}

TEST_F(BackButtonLogicTest, QuittingSendsTheFullSlotsEndsTheInstanceAndShutsTheCloudDown) {
  AnalyticsManager::tutorialFinishedHook = [] { return false; };  // the quit event has no gate
  BackButtonLogic::occupiedSlots = [] { return 3; };
  LoadScene("Quit", [this] {
    scene_.Build();
    auto* object = engine::GameObject::Create("Analytics");
    auto* sender = object->AddComponent<QuorvaneGamesCloudAnalytics>();
    object->AddComponent<AnalyticsManager>()->cloudAnalytics = sender;
  });
  Step(3);
  services().analytics().ClearRecords();
  ASSERT_TRUE(engine::cloud::CloudServices::started());
  engine().Shutdown();
  EXPECT_TRUE(engine::cloud::CloudServices::shutDown());
  EXPECT_TRUE(BackButtonLogic::applicationIsQuitting);
  EXPECT_EQ(BackButtonLogic::Instance(), nullptr);
  const auto& events = services().analytics().events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "qv_quit");
  EXPECT_EQ(events[0].parameters, (std::vector<engine::services::Parameter>{{"full_lootbox", 3}}));
  AnalyticsManager::tutorialFinishedHook = {};
}

}  // namespace

// Back steps (the key, or a close button or the footer's back, which are not held by animations) taken in the
// middle of openings and closings, then re-openings of what is still departing. Once everything has settled,
// exactly one menu shows and it is the uppermost menu on the stack, every pop-up shown is on the stack, and
// the top entry's panel is open.
TEST_F(BackButtonLogicTest, BackStepsMidTransitionLeaveOneMenuAndTheStackTopShown) {
  struct Case {
    const char* name;
    // o:Menu opens a menu, p:Popup opens a pop-up, b takes a back step as a close button does, K presses the
    // back key now, k presses it once nothing holds it, T shows the scene switcher's transition screen and t
    // hides it, digits run that many frames.
    std::vector<std::string> steps;
    std::vector<std::string> stack;
  };
  const std::vector<Case> cases = {
      {"back while a menu arrives", {"o:ProfileMenu", "2", "b"}, {"BaseMenus"}},
      {"back key while the old menu departs", {"o:ProfileMenu", "3", "K"}, {"BaseMenus", "ProfileMenu"}},
      {"back key while a pop-up arrives", {"p:SurrenderPopup", "1", "K"}, {"BaseMenus", "SurrenderPopup"}},
      {"back key while a pop-up departs, then once it is gone",
       {"p:SurrenderPopup", "40", "p:PlainPopup", "K", "2", "K", "k"}, {"BaseMenus"}},
      {"back twice at once", {"o:ProfileMenu", "5", "o:PlainMenu", "b", "b"}, {"BaseMenus"}},
      {"menus opened over each other mid-way, then a step back",
       {"o:ProfileMenu", "2", "o:PlainMenu", "2", "o:ProfileMenu", "1", "b"},
       {"BaseMenus", "ProfileMenu", "PlainMenu"}},
      {"the key held by a departure, pressed again once it lets go",
       {"o:ProfileMenu", "40", "p:SurrenderPopup", "k", "k"}, {"BaseMenus"}},
      {"back while a pop-up arrives", {"p:SurrenderPopup", "b"}, {"BaseMenus"}},
      {"a departing pop-up opened again", {"p:SurrenderPopup", "40", "b", "3", "p:SurrenderPopup"},
       {"BaseMenus", "SurrenderPopup"}},
      {"a pop-up and a menu over it, stepped back mid-way",
       {"o:ProfileMenu", "p:SurrenderPopup", "2", "b", "2", "b"}, {"BaseMenus"}},
      {"a departing menu opened again from a pop-up",
       {"p:SurrenderPopup", "40", "o:ProfileMenu", "40", "b", "3", "o:ProfileMenu"},
       {"BaseMenus", "SurrenderPopup", "ProfileMenu"}},
      {"a closed menu opened again from a pop-up",
       {"p:SurrenderPopup", "40", "o:ProfileMenu", "40", "b", "40", "o:ProfileMenu"},
       {"BaseMenus", "SurrenderPopup", "ProfileMenu"}},
      {"a pop-up opened again and stepped back while it returns",
       {"p:SurrenderPopup", "40", "b", "2", "p:SurrenderPopup", "1", "b"}, {"BaseMenus"}},
      {"back key while the transition screen covers a switch", {"o:ProfileMenu", "40", "T", "K", "2", "K", "t"},
       {"BaseMenus", "ProfileMenu"}},
      {"back key once the transition screen has gone", {"o:ProfileMenu", "40", "T", "K", "t", "k"}, {"BaseMenus"}},
      {"back over a plain menu while the old one departs", {"o:PlainMenu", "b", "o:PlainMenu", "2", "k"},
       {"BaseMenus"}},
      {"a menu opened over a pop-up, stepped back", {"p:SurrenderPopup", "40", "o:ProfileMenu", "40", "b"},
       {"BaseMenus", "SurrenderPopup"}},
      {"a menu opened over an arriving pop-up, stepped back mid-way",
       {"p:SurrenderPopup", "o:ProfileMenu", "2", "b"}, {"BaseMenus", "SurrenderPopup"}},
      {"a menu over a pop-up over a menu, stepped back",
       {"o:ProfileMenu", "40", "p:SurrenderPopup", "40", "o:PlainMenu", "b"},
       {"BaseMenus", "ProfileMenu", "SurrenderPopup"}},
      {"the menu under a pop-up opened again, then stepped back", {"p:SurrenderPopup", "40", "o:BaseMenus", "b"},
       {"BaseMenus", "SurrenderPopup"}},
  };
  const std::vector<Menu*> menus = {scene_.baseMenus.get(), scene_.profileMenu.get(), scene_.plainMenu.get()};
  const std::vector<Menu*> popups = {scene_.ratePopup.get(), scene_.surrenderPopup.get(), scene_.plainPopup.get()};
  // The scene switcher with its transition screen as child 0, hidden until a case shows it.
  engine::GameObject* switcher = engine::GameObject::Create("SceneController");
  engine::GameObject* transitionScreen = engine::GameObject::Create("TransitionCanvas", switcher->transform());
  switcher->AddComponent<SceneController>();
  Settle();
  ASSERT_FALSE(transitionScreen->activeSelf());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuManager* manager = scene_.manager.get();
    for (const std::string& step : c.steps) {
      if (step.rfind("o:", 0) == 0) {
        manager->OpenMenu(step.substr(2), true, 100, true);
      } else if (step.rfind("p:", 0) == 0) {
        manager->OpenPopUpMenu(step.substr(2));
      } else if (step == "b") {
        scene_.back->RemoveByBackSystem();
      } else if (step == "T" || step == "t") {
        transitionScreen->SetActive(step == "T");
      } else if (step == "K") {
        PressBack();
      } else if (step == "k") {
        ASSERT_TRUE(RunUntil([] { return !BackButtonLogic::BackKeyHeld(); }, 40));
        PressBack();
      } else {
        Step(std::stoi(step));
      }
    }
    Settle();
    EXPECT_EQ(Stack(), c.stack);
    std::vector<std::string> shownMenus;
    for (Menu* menu : menus) {
      if (menu->gameObject()->activeSelf()) shownMenus.push_back(menu->gameObject()->name());
    }
    std::string uppermostMenu;
    for (const auto& entry : scene_.back->st) {
      if (entry.type == BackButtonLogic::TypeOfMenu::Menu) uppermostMenu = entry.name;
    }
    EXPECT_EQ(shownMenus, std::vector<std::string>{uppermostMenu});
    for (Menu* popup : popups) {
      const std::string& name = popup->gameObject()->name();
      const bool stacked = std::find(c.stack.begin(), c.stack.end(), name) != c.stack.end();
      EXPECT_TRUE(stacked || !popup->gameObject()->activeSelf()) << name;
    }
    Menu* top = manager->GetMenu(c.stack.back());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->gameObject()->activeSelf());
    EXPECT_TRUE(top->IsOpen());

    // Back to the bottom for the next case.
    while (scene_.back->GetStackCount() > 1) scene_.back->RemoveByBackSystem();
    Settle();
    ASSERT_TRUE(scene_.baseMenus->IsOpen());
    for (Menu* popup : popups) ASSERT_FALSE(popup->gameObject()->activeSelf()) << popup->gameObject()->name();
  }
}
