// The home scene as it is built: the header's counters follow the wallet, the plus buttons show the shop pane,
// and the rating pop-up's three choices each reach the rating controller and close it.

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "foundation/rating/RateControllerAbstract.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/Core.h"
#include "platform/engine/objects/Assets.h"
#include "platform/ui/ScreenDriver.h"
#include "scenes/HomeScene.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/BaseMenuScrollController.h"
#include "shell/menus/MenuManager.h"
#include "tests/support/ServicesTest.h"

namespace {

using Json = nlohmann::json;

// Checks the built home scene from the player's side: taps go in by object path, and results are
// read from the screen report, the pane index and the back button stack. SetUp builds the scene
// anew for each test and lets the panes arrive. Shown and Tap carry the paths, so renaming an
// object in the scene breaks the tests that use it.
class HomeSceneTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadScene("HomeScene", scenes::BuildHomeScene);
    Step(2);
    RunFor(0.5);  // the panes' arrival
  }

  // The text shown at the path, or empty when nothing shows there.
  static std::string Shown(const std::string& path) {
    for (const auto& canvas : engine::ui::ScreenReport())
      for (const auto& item : canvas["items"])
        if (item["path"] == path && item.contains("text")) return item["text"];
    return {};
  }

  // Press and release each get a frame. A failed ASSERT leaves only this helper, so the calling
  // test goes on to its next line.
  void Tap(const std::string& path) {
    ASSERT_TRUE(engine::ui::TapPath(path)) << path;
    Step();
    engine::ui::ReleasePointer();
    Step();
  }
};

TEST_F(HomeSceneTest, TheCountersFollowTheWalletAndThePlusButtonsShowTheShop) {
  const struct {
    const char* asset;
    const char* text;
  } counters[] = {{"Coins", "Canvas/Header/Bar/CoinsHolder/Coins/Text"},
                  {"Diamonds", "Canvas/Header/Bar/GemsHolder/Gems/Text"},
                  {"Trophies", "Canvas/Header/Bar/TrophiesHolder/Trophies/Text"}};
  for (const auto& counter : counters) {
    auto* value = engine::Assets::Get<IntVariable>(counter.asset);
    ASSERT_NE(value, nullptr) << counter.asset;
    EXPECT_EQ(Shown(counter.text), std::to_string(value->Value())) << counter.asset;
    // No frame runs between the new value and the check, so the text must not depend on a later
    // update.
    value->SetValue(1234);
    EXPECT_EQ(Shown(counter.text), "1234") << counter.asset;
  }

  auto* panes = engine::FindObjectOfType<BaseMenuScrollController>();
  ASSERT_NE(panes, nullptr);
  for (const char* plus : {"Canvas/Header/Bar/CoinsHolder/Coins/Button", "Canvas/Header/Bar/GemsHolder/Gems/Button"}) {
    // Goes back to pane 2 first; after the first plus button the shop is already showing, and the
    // second would pass without doing anything.
    Tap("Canvas/Footer/Bar/Tabs/Home");
    ASSERT_EQ(panes->currentIndex, 2);
    Tap(plus);
    EXPECT_EQ(panes->currentIndex, 3) << plus;
    EXPECT_EQ(Shown("Canvas/Menus/BaseMenus/Content/Panes/Shop/Content/Title"), "Shop") << plus;
  }
}

TEST_F(HomeSceneTest, EachRatingChoiceReachesTheControllerAndClosesThePopUp) {
  using Rating = QuorvaneGames::Rate::RateControllerAbstract;
  const struct {
    const char* choice;
    std::function<bool()> heard;
  } choices[] = {{"Rate", [] { return Rating::rateClicked; }},
                 {"Later", [] { return Rating::laterNumber == 1; }},
                 {"No", [] { return Rating::refuseNumber == 1; }}};
  for (const auto& [choice, heard] : choices) {
    MenuManager::Instance()->OpenPopUpMenu("RatePopup");
    RunFor(0.5);
    // Only a choice closes it.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step();
    // The base menus and the pop-up make 2; had Escape closed the pop-up, 1 would be left.
    ASSERT_EQ(BackButtonLogic::Instance()->GetStackCount(), 2) << choice;
    Tap(std::string("Canvas/Popups/RatePopup/Content/") + choice);
    // Gives the pop-up time to close before its object is checked. The next choice opens it again
    // in the same scene.
    RunFor(0.5);
    EXPECT_TRUE(heard()) << choice;
    EXPECT_EQ(BackButtonLogic::Instance()->GetStackCount(), 1) << choice;
    EXPECT_FALSE(MenuManager::Instance()->GetMenu("RatePopup")->gameObject()->activeSelf()) << choice;
  }
}

}  // namespace
