/*
 * Switches between five base panes in a running scene and checks what a switch does to the menus
 * stacked above them. Load builds the menu scene with the panes and steps until pane 2 is shown; a
 * test then calls OpenMenu with a pane index and reads back the active panes, the back stack and
 * the animator state. The stack and the shown pane change within the call, while arrivals and
 * departures need frames to play, so the steps between calls and checks matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Core.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/BaseMenuScrollController.h"
#include "shell/menus/MenuManager.h"
#include "tests/shell/menus/MenuTestScene.h"
#include "tests/support/EngineTest.h"

namespace {

class BaseMenuScrollControllerTest : public rackshot::testing::EngineTest {
 protected:
  // The menu scene with "SingleCardRewardPopup" and five panes, each away from the origin with an animated
  // child 0.
  void Load() {
    LoadScene("Panes", [this] {
      scene_.Build();
      // Added after Build, which creates the pop-up holder, and before the first frames run, so
      // that the manager finds it by name like the scene's other panels.
      menutest::MakePanel(scene_.manager->popupsHolder.get(), "SingleCardRewardPopup", true);
      engine::GameObject* root = engine::GameObject::Create("BasePanes");
      for (int i = 0; i < BaseMenuScrollController::kPaneCount; ++i) {
        engine::GameObject* pane = engine::GameObject::Create("Pane" + std::to_string(i), root->transform());
        // Pane 0 stands at -2160, pane 2 at 0 and pane 3 at 1080, so finding pane 3 at the origin
        // later proves that the switch moved it.
        pane->transform()->setLocalPosition(engine::Vector3(1080.f * static_cast<float>(i - 2), 0.f, 0.f));
        engine::GameObject::Create("Content", pane->transform())
            ->AddComponent<engine::anim::Animator>()
            ->setRuntimeAnimatorController(menutest::PanelController());
      }
      panes_ = root->AddComponent<BaseMenuScrollController>();
      panes_->content = root->transform();
    });
    Step(3);
  }

  engine::Transform* Pane(int index) const { return panes_->content->GetChild(index); }
  engine::anim::AnimatorStateInfo PaneState(int index) const {
    return Pane(index)->GetChild(0)->GetComponent<engine::anim::Animator>()->GetCurrentAnimatorStateInfo(0);
  }
  std::vector<int> ShownPanes() const {
    std::vector<int> shown;
    for (int i = 0; i < BaseMenuScrollController::kPaneCount; ++i) {
      if (Pane(i)->gameObject()->activeSelf()) shown.push_back(i);
    }
    return shown;
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& entry : scene_.back->st) names.push_back(entry.name);
    return names;
  }

  menutest::Scene scene_;
  engine::Ref<BaseMenuScrollController> panes_;
};

TEST_F(BaseMenuScrollControllerTest, SwitchingUnwindsTheStackThenShowsThePaneArriving) {
  struct Case {
    const char* name;
    std::vector<std::string> opened;  // o:Menu or p:Popup, over "BaseMenus"
    int index;
    std::vector<std::string> stack;
    int shownPane;
  };
  const std::vector<Case> cases = {
      {"a menu and a pop-up above the bottom", {"o:ProfileMenu", "p:SingleCardRewardPopup"}, 3, {"BaseMenus"}, 3},
      {"the rating pop-up on top stops the unwinding",
       {"o:ProfileMenu", "p:RatePopup"}, 3, {"BaseMenus", "ProfileMenu", "RatePopup"}, 3},
      {"the pane shown already", {"o:ProfileMenu"}, 2, {"BaseMenus"}, 2},
      {"no such pane", {"p:SingleCardRewardPopup"}, 5, {"BaseMenus"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    EXPECT_EQ(ShownPanes(), std::vector<int>{2});
    for (const std::string& open : c.opened) {
      if (open.rfind("o:", 0) == 0) scene_.manager->OpenMenu(open.substr(2), true, 100, true);
      if (open.rfind("p:", 0) == 0) scene_.manager->OpenPopUpMenu(open.substr(2));
      // Forty frames outlast the 30-frame clips, so each panel has settled before the next one
      // opens.
      Step(40);
    }
    log().Clear();

    panes_->OpenMenu(c.index);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(panes_->currentIndex, c.shownPane);
    EXPECT_EQ(ShownPanes(), std::vector<int>{c.shownPane});
    EXPECT_EQ(log().ContainsError("no base pane 5"), c.index == 5);
    // Pane 2 is shown from the start, so an arrival is expected only when the switch leads to
    // another pane. Index 5 keeps pane 2, yet the stack is still unwound.
    if (c.shownPane != 2) {
      EXPECT_EQ(Pane(c.shownPane)->localPosition(), engine::Vector3(0.f, 0.f, 0.f));
      Step();
      EXPECT_TRUE(PaneState(c.shownPane).IsName("Arrival"));
    }
    Step(40);
    // What the unwinding closed has gone; the menu at the bottom shows again.
    for (const char* name : {"ProfileMenu", "SingleCardRewardPopup", "RatePopup"}) {
      const bool stacked = std::find(c.stack.begin(), c.stack.end(), name) != c.stack.end();
      EXPECT_EQ(scene_.manager->GetMenu(name)->gameObject()->activeSelf(), stacked) << name;
    }
    // With one entry left, BaseMenus is back. In the RatePopup case three entries remain, and
    // BaseMenus stays closed beneath ProfileMenu although the pane has changed.
    EXPECT_EQ(scene_.baseMenus->IsOpen(), c.stack.size() == 1);
  }
}

TEST_F(BaseMenuScrollControllerTest, APaneShownAgainArrivesFromTheStart) {
  Load();
  panes_->OpenMenu(3);
  Step(10);
  // Ten of 30 frames put the arrival at about 0.33. Leaving pane 3 and coming back within one
  // frame has to restart the clip: one step later it stands near 0.03, whereas a resumed clip
  // would be past 0.33.
  ASSERT_GT(PaneState(3).normalizedTime, 0.2f);
  panes_->OpenMenu(4);
  panes_->OpenMenu(3);
  Step();
  EXPECT_TRUE(PaneState(3).IsName("Arrival"));
  EXPECT_LT(PaneState(3).normalizedTime, 0.1f);
  EXPECT_EQ(ShownPanes(), std::vector<int>{3});
}

}  // namespace
