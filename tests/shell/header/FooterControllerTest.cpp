/*
 * Checks the footer through its buttons: the tab row, the badge on it, the back-button mode that
 * replaces the row, and the shortcut into the shop. The fixture builds the header scene anew for a
 * test and runs three frames, after which HOME is the selected tab. Clicks go through onClick, so
 * the footer's own listeners change the state, the looks and the menu stack, and the tests read
 * the result from the scene objects. The shop focus hook is static and outlives a scene, so the
 * test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "shell/header/FooterController.h"
#include "tests/shell/header/HeaderTestScene.h"
#include "tests/support/ServicesTest.h"

namespace {

using State = FooterController::FooterState;

class FooterControllerTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Settings are opened before the scene is built, so whatever reads them while starting finds
    // them in the test's own data directory.
    engine::LocalSettings::Open(dataDir() / engine::LocalSettings::kFileName);
    LoadScene("FooterScene", [this] { scene_.Build(); });
    Step(3);
  }

  FooterController* footer() { return scene_.footer.get(); }
  const headertest::Tab& tab(State state) { return scene_.tabs[state]; }
  // The tests expect 119 for the selected tab and 100 for one that was deselected.
  float Height(State state) { return tab(state).rect->sizeDelta().y; }

  headertest::Scene scene_;
};

TEST_F(FooterControllerTest, SelectingATabSwapsTheLooksAndRaisesItsEvent) {
  EXPECT_EQ(FooterController::Instance(), footer());
  EXPECT_EQ(footer()->CurrentState(), State::HOME);
  EXPECT_FLOAT_EQ(Height(State::HOME), 119.f);
  // One "ButtonSelect" before any click shows that HOME was selected at the start by the same
  // animated route as a clicked tab.
  EXPECT_EQ(headertest::Plays(tab(State::HOME).animator.get(), "ButtonSelect"), 1);

  int shopClicked = 0;
  footer()->ShopButtonClicked.AddListener([&] { ++shopClicked; });
  tab(State::SHOP).button->onClick.Invoke();
  EXPECT_EQ(footer()->CurrentState(), State::SHOP);
  EXPECT_EQ(shopClicked, 1);
  // Choosing the shop tab also hides the new-offer flag.
  EXPECT_FALSE(scene_.newOfferFlag->activeSelf());
  // The old tab: inactive sprite, its mark hidden, own sorting off, its images back, shorter, deselected.
  engine::ui::Button* home = tab(State::HOME).button.get();
  EXPECT_EQ(home->GetComponent<engine::ui::Image>()->sprite(), scene_.inactive);
  // Child 2 of a tab is its mark, and children 0 and 1 are its images. The old tab is checked
  // through child 0 and the new one through child 1, so the order of the children matters here.
  EXPECT_FALSE(home->transform()->GetChild(2)->gameObject()->activeSelf());
  EXPECT_FALSE(home->GetComponent<engine::ui::Canvas>()->overrideSorting());
  EXPECT_TRUE(home->transform()->GetChild(0)->GetComponent<engine::ui::Image>()->enabled());
  EXPECT_FLOAT_EQ(Height(State::HOME), 100.f);
  EXPECT_EQ(headertest::Plays(tab(State::HOME).animator.get(), "ButtonDeselect"), 1);
  // The new one: the reverse.
  engine::ui::Button* shop = tab(State::SHOP).button.get();
  EXPECT_EQ(shop->GetComponent<engine::ui::Image>()->sprite(), scene_.active);
  EXPECT_TRUE(shop->transform()->GetChild(2)->gameObject()->activeSelf());
  EXPECT_TRUE(shop->GetComponent<engine::ui::Canvas>()->overrideSorting());
  EXPECT_FALSE(shop->transform()->GetChild(1)->GetComponent<engine::ui::Image>()->enabled());
  EXPECT_FLOAT_EQ(Height(State::SHOP), 119.f);
  EXPECT_EQ(headertest::Plays(tab(State::SHOP).animator.get(), "ButtonSelect"), 1);

  // The same tab again: reset and selected again, same height, no second "ButtonSelect".
  tab(State::SHOP).button->onClick.Invoke();
  EXPECT_FLOAT_EQ(Height(State::SHOP), 119.f);
  EXPECT_EQ(headertest::Plays(tab(State::SHOP).animator.get(), "ButtonSelect"), 1);
  // The event follows the click and not a change of state: the repeated click raises it again,
  // from 1 to 2.
  EXPECT_EQ(shopClicked, 2);

  // The shadow belongs to the customize tab.
  tab(State::CUSTOMIZE).button->onClick.Invoke();
  EXPECT_TRUE(footer()->footerShadow->enabled());
  tab(State::SOCIAL).button->onClick.Invoke();
  EXPECT_FALSE(footer()->footerShadow->enabled());
}

TEST_F(FooterControllerTest, EachTabSelectsItsStateAndRaisesOnlyItsOwnEvent) {
  FooterController* f = footer();
  const std::pair<State, engine::ui::Action<>*> tabs[] = {{State::SOCIAL, &f->SocialButtonClicked},
                                                          {State::CUSTOMIZE, &f->CustomizeButtonClicked},
                                                          {State::HOME, &f->HomeButtonClicked},
                                                          {State::SHOP, &f->ShopButtonClicked},
                                                          {State::CHALLENGES, &f->ChallengesButtonClicked}};
  std::map<State, int> raised;
  // state = state copies the value into the listener, which runs long after this loop step; a
  // structured binding also cannot be captured by name in C++17.
  for (const auto& [state, event] : tabs) event->AddListener([&raised, state = state] { ++raised[state]; });
  // HOME comes third, after SOCIAL and CUSTOMIZE, so its click is a real change too and not a
  // repeat of the starting tab.
  for (const auto& [state, event] : tabs) {
    raised.clear();
    tab(state).button->onClick.Invoke();
    EXPECT_EQ(f->CurrentState(), state) << static_cast<int>(state);
    // Comparing the whole map catches a second event as well as an absent one: a stray event would
    // add a key, and a double one would make the count 2.
    EXPECT_EQ(raised, (std::map<State, int>{{state, 1}})) << static_cast<int>(state);
    EXPECT_EQ(f->currentButton.get(), tab(state).button.get());
    EXPECT_FLOAT_EQ(Height(state), 119.f);
    EXPECT_EQ(f->footerShadow->enabled(), state == State::CUSTOMIZE);
  }
}

TEST_F(FooterControllerTest, TheBadgeShowsNewItemsBeforeUpgradableOnes) {
  struct Case {
    int newItems, upgradeItems;
    bool shown;
    const char* text;
    bool red;
  } cases[] = {{0, 3, true, "3", false}, {2, 3, true, "2", true}, {0, 0, false, "", false}};
  // It starts from the collection's totals (none here) and follows the collection's changes.
  EXPECT_FALSE(scene_.badge->activeSelf());
  for (const Case& c : cases) {
    // The first number counts new items, the second upgradable ones. With 2 and 3 the badge shows
    // "2" in red; with 0 and 3 it falls back to "3" in green.
    scene_.collection->notificationsTotalUpdate.Raise(c.newItems, c.upgradeItems);
    EXPECT_EQ(scene_.badge->activeSelf(), c.shown) << c.newItems << "/" << c.upgradeItems;
    // With both counts at zero the badge is hidden, and its text and sprite are left unchecked.
    if (!c.shown) continue;
    EXPECT_EQ(scene_.badgeText->text(), c.text);
    EXPECT_EQ(footer()->notificationImage->sprite(), c.red ? scene_.red : scene_.green);
  }
}

TEST_F(FooterControllerTest, BackButtonModeEndsWhenTheStackIsDownToOneEntry) {
  MenuManager* menus = scene_.menus.manager.get();
  // Puts the profile on the back stack above the base entry, so there is one step to go back.
  menus->OpenMenu("ProfileMenu", true, 100, true);
  footer()->SwapButtons_ShowBackButton();
  EXPECT_FALSE(footer()->baseButtons->activeSelf());
  EXPECT_TRUE(footer()->backButton->gameObject()->activeSelf());
  // Gives the menu change time to finish before the next press.
  Step(40);

  // The footer's back button: one step, then the tab row again.
  int backClicked = 0;
  footer()->BackButtonClicked.AddListener([&] { ++backClicked; });
  footer()->backButton->onClick.Invoke();
  EXPECT_EQ(scene_.menus.back->GetStackCount(), 1);
  EXPECT_FALSE(footer()->backButtonActive);
  EXPECT_TRUE(footer()->baseButtons->activeSelf());
  EXPECT_EQ(backClicked, 1);
  Step(40);

  // The system back key, after the stack took its step, in back-button mode only.
  menus->OpenMenu("ProfileMenu", true, 100, true);
  footer()->SwapButtons_ShowBackButton();
  Step(40);
  // The key is held for one frame so that input polling sees it, then released and given another
  // frame.
  engine::Input::KeyDown(engine::KeyCode::Escape);
  Step();
  engine::Input::KeyUp(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(backClicked, 2);
  EXPECT_FALSE(footer()->backButtonActive);
  // The mode is already off, so this direct call must raise nothing and the count stays at 2.
  footer()->OnSystemBackPressed();
  EXPECT_EQ(backClicked, 2);
}

TEST_F(FooterControllerTest, OpenShopLeavesTheSubMenuAndKeepsTheSectionAskedFor) {
  MenuManager* menus = scene_.menus.manager.get();
  menus->OpenMenu("ProfileMenu", true, 100, true);
  footer()->SwapButtons_ShowBackButton();
  Step(40);
  std::vector<FooterController::ShopFocus> asked;
  // The hook refers to the local vector, so it has to be cleared before the test returns.
  FooterController::setShopFocus = [&asked](FooterController::ShopFocus focus) { asked.push_back(focus); };
  footer()->OpenShop(FooterController::ShopFocus::GEMS);
  FooterController::setShopFocus = {};
  // OpenShop takes the back step itself: the profile is gone from the stack and the tab row is
  // back before the shop is shown.
  EXPECT_EQ(scene_.menus.back->GetStackCount(), 1);
  EXPECT_FALSE(footer()->backButtonActive);
  EXPECT_EQ(footer()->CurrentState(), State::SHOP);
  ASSERT_FALSE(asked.empty());
  // Just the first request is compared, because selecting the shop tab makes a further request of
  // its own.
  EXPECT_EQ(asked.front(), FooterController::ShopFocus::GEMS);  // the shop keeps the first section asked for
}

}  // namespace
