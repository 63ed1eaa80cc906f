// The guidance: message lines typed out and tapped through, and the hand lifting its target above the overlay,
// driven through the screen's hit test as a player's taps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenDriver.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/UiBuilder.h"
#include "tests/tutorial/TutorialSceneTest.h"

namespace {

using engine::GameObject;

constexpr const char* kTapToContinue = "TutorialCanvas/TapToContinue";
constexpr const char* kOverlay = "TutorialCanvas/TutorialUI";

// Loads a controller with a one-step chain, so leaving that step shows up as a rise of `exits`.
// The tests read a null from GameObject::Find as hidden.
class TutorialGuidanceTest : public rackshot::testing::TutorialSceneTest {
 protected:
  void SetUp() override {
    TutorialSceneTest::SetUp();
    // The checkpoint is static and outlives a scene load. With a leftover value such as 3 the
    // controller would look for a step that saves it, and this one-step chain has none, so nothing
    // would be entered.
    TutorialController::tutorialCheckpoint = TutorialCheckpoint::NONE;
  }

  // A controller whose first step counts its exits, with the message lines given.
  TutorialController* LoadWithLines(const std::string& lines,
                                    const std::function<void(TutorialController*)>& more = {}) {
    TutorialController* controller = LoadTutorialScene([&](TutorialController* c) {
      c->txtFile = lines;
      c->initialPhase = AddStep(c, "Step");
      c->initialPhase->OnExitPhase = {[this] { ++exits; }};
      if (more) more(c);
    });
    // LoadTutorialScene has already run one frame; the controller starts and enters the step in
    // this one.
    Step(1);
    return controller;
  }

  // Presses through the hit test, then releases, with a frame after each, so one tap costs two
  // frames. A true TapPath does not mean the named object got the tap: under the overlay the press
  // on Canvas/Other succeeds without a click. A failed ASSERT ends this helper, not the calling
  // test.
  void Tap(const std::string& path) {
    ASSERT_TRUE(engine::ui::TapPath(path)) << path;
    Step(1);
    engine::ui::ReleasePointer();
    Step(1);
  }

  // The lines shown, one per tap, until the step is left.
  std::vector<std::string> TapThrough(TutorialController* controller) {
    std::vector<std::string> shown;
    // The cap of 10 ends the loop when the step is never left. `exits` must be 0 on entry, or
    // nothing is tapped and the result is empty.
    while (exits == 0 && shown.size() < 10) {
      RunUntil([&] { return controller->ClickEnabled(); }, 600);
      // Read before the tap, which replaces the line or leaves the step.
      shown.push_back(controller->MessageShown());
      Tap(kTapToContinue);
    }
    return shown;
  }

  int exits = 0;
};

TEST_F(TutorialGuidanceTest, ABlockOfLinesIsTypedOutAndTappedThroughToTheEndOfTheStep) {
  // An argument is a start index and an optional count, one line if absent. The empty line is not
  // counted and \r\n ends a line like \n, so 'one' has index 1: " 1 , 3 " starts there and takes
  // three lines, one to three, while "0,1" takes zero alone.
  const std::string lines = "zero\n\n'one'\r\ntwo\nthree\nfour\n";
  const struct {
    const char* argument;
    std::vector<std::string> shown;
  } cases[] = {
      {"3", {"three"}},
      {" 1 , 3 ", {"one", "two", "three"}},  // a quoted line is looked up without its quotes
      {"0,1", {"zero"}},
  };
  for (const auto& c : cases) {
    // The count belongs to the fixture and carries over from the previous case's scene.
    exits = 0;
    TutorialController* controller = LoadWithLines(lines);
    controller->SetupMessages(c.argument);
    EXPECT_EQ(TapThrough(controller), c.shown) << c.argument;
    EXPECT_EQ(exits, 1) << c.argument;
    Tap(kTapToContinue);  // taps after the step was left are not taken
    EXPECT_EQ(exits, 1) << c.argument;
  }
}

TEST_F(TutorialGuidanceTest, TheTypewriterKeepsTheRestHiddenAndTapsWaitForTheEndOfALine) {
  TutorialController* controller = LoadWithLines("Hi!\nSecond line\n");
  controller->SetupMessages("0,2");
  // The first character shows at once, before a frame has run; the rest is in the text already,
  // under a colour with zero alpha.
  EXPECT_EQ(controller->MessageShown(), "H<color=#00000000>i!</color>");
  EXPECT_FALSE(GameObject::Find("TutorialCanvas/TutorialMessage/TapToContinueText"));
  Step(1);
  EXPECT_EQ(controller->MessageShown(), "Hi<color=#00000000>!</color>");
  Step(2);
  EXPECT_EQ(controller->MessageShown(), "Hi!");
  EXPECT_TRUE(controller->ClickEnabled());
  EXPECT_TRUE(GameObject::Find("TutorialCanvas/TutorialMessage/TapToContinueText"));

  Tap(kTapToContinue);  // the second line starts typing; a tap meanwhile is ignored
  EXPECT_FALSE(controller->ClickEnabled());
  // Both taps together run four frames, and at one character a frame the 11 characters of "Second
  // line" are not yet out.
  Tap(kTapToContinue);
  EXPECT_EQ(exits, 0);
  RunUntil([&] { return controller->ClickEnabled(); }, 60);
  EXPECT_EQ(controller->MessageShown(), "Second line");
  Tap(kTapToContinue);
  EXPECT_EQ(exits, 1);
}

TEST_F(TutorialGuidanceTest, LinesOutsideTheTextAreAnErrorAndShowNothing) {
  TutorialController* controller = LoadWithLines("one\ntwo\n");
  // With two lines the valid indices are 0 and 1: "2" starts past the end, "1,2" runs one line
  // past it, "x" is no number and "0,0" asks for no line.
  for (const char* argument : {"2", "1,2", "x", "0,0", ""}) {
    // Without clearing, the error of the previous argument would satisfy the check.
    log().Clear();
    controller->SetupMessages(argument);
    EXPECT_TRUE(log().ContainsError("are not among the 2 lines")) << argument;
  }
  EXPECT_EQ(controller->MessageShown(), "");
}

// The screen behind the overlay: a button, a control with its own canvas, a control without a width.
class TutorialHandTest : public TutorialGuidanceTest {
 protected:
  TutorialController* LoadScreen() {
    TutorialController* controller = LoadWithLines("hint\n", [this](TutorialController*) {
      engine::ui::Canvas* canvas = engine::ui::UiObjects::CreateCanvas("Canvas", 10);
      engine::Transform* root = canvas->transform();
      engine::ui::Button* target = scenes::ButtonAt("Target", root, "Go", {0.1f, 0.1f}, {0.3f, 0.2f});
      target->onClick.AddListener([this] { ++targetClicks; });
      engine::ui::Button* other = scenes::ButtonAt("Other", root, "Other", {0.6f, 0.6f}, {0.8f, 0.7f});
      other->onClick.AddListener([this] { ++otherClicks; });
      GameObject* tab = scenes::ButtonAt("Tab", root, "Tab", {0.4f, 0.1f}, {0.5f, 0.2f})->gameObject();
      auto* own = tab->AddComponent<engine::ui::Canvas>();
      // Values that differ from those a lifted target gets (AboveOtherUI, 2 or 3), so that
      // restoring them can be told from leaving them lifted.
      own->setSortingLayerName("Default");
      own->setSortingOrder(7);
      tab->AddComponent<engine::ui::GraphicRaycaster>();
      // Both x anchors are 0.5, which leaves no width, while y from 0.5 to 0.6 gives it a height.
      scenes::Place("Thin", root, {0.5f, 0.5f}, {0.5f, 0.6f});
    });
    // No message waits for a tap here.
    GameObject::Find(kTapToContinue)->SetActive(false);
    return controller;
  }

  static engine::Transform* At(const char* path) { return GameObject::Find(path)->transform(); }
  static engine::ui::RectTransform* Frame() {
    return GameObject::Find("TutorialCanvas/TutorialUI/AnimationHolder/HandHolder")->GetComponent<engine::ui::RectTransform>();
  }

  int targetClicks = 0;
  int otherClicks = 0;
};

TEST_F(TutorialHandTest, WithClickPriorityTheHandTakesTheTapOnItsTargetAndLeavesTheStep) {
  TutorialController* controller = LoadScreen();
  controller->SetHandTarget(At("Canvas/Target"));
  EXPECT_TRUE(GameObject::Find(kOverlay));
  Tap("Canvas/Other");  // the overlay blocks everything else
  EXPECT_EQ(otherClicks, 0);
  Tap("Canvas/Target");
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(targetClicks, 0);
  EXPECT_FALSE(controller->HandActive());
  EXPECT_EQ(controller->HandHolderTarget(), At("Canvas/Target"));  // still known to whoever clicks it for the step
  EXPECT_FALSE(At("Canvas/Target")->gameObject()->GetComponent<engine::ui::Canvas>());  // the added canvas is gone
  EXPECT_TRUE(GameObject::Find(kOverlay));  // it departs, and hides 0.3 s later
  RunFor(0.3);
  EXPECT_FALSE(GameObject::Find(kOverlay));
  Tap("Canvas/Other");
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(TutorialHandTest, WithoutClickPriorityTheTargetTakesTheTapItselfUntilTheStepIsLeft) {
  TutorialController* controller = LoadScreen();
  controller->SetHandTargetWithoutClickPriority(At("Canvas/Target"));
  auto* lifted = At("Canvas/Target")->gameObject()->GetComponent<engine::ui::Canvas>();
  ASSERT_TRUE(lifted);
  EXPECT_EQ(lifted->sortingLayerName(), "AboveOtherUI");
  EXPECT_EQ(lifted->sortingOrder(), 3);
  Tap("Canvas/Target");
  EXPECT_EQ(targetClicks, 1);
  EXPECT_EQ(exits, 0);  // the target's owner reports the step done
  EXPECT_TRUE(TutorialController::ReportExitPhase());
  EXPECT_EQ(exits, 1);
  // Removed components go at the end of a frame, so `lifted` must not be used from here on.
  Step(1);
  EXPECT_FALSE(At("Canvas/Target")->gameObject()->GetComponent<engine::ui::Canvas>());
  EXPECT_FALSE(At("Canvas/Target")->gameObject()->GetComponent<engine::ui::GraphicRaycaster>());
  // An Image with raycastTarget off is passed over by hits, so it must be on again for the next
  // hand that takes the tap itself.
  EXPECT_TRUE(Frame()->gameObject()->GetComponent<engine::ui::Image>()->raycastTarget());
}

TEST_F(TutorialHandTest, ATargetWithItsOwnCanvasGetsItsSortingBackAndOneWithoutAWidthAFrame300Wide) {
  TutorialController* controller = LoadScreen();
  controller->SetHandTarget(At("Canvas/Tab"));
  auto* own = At("Canvas/Tab")->gameObject()->GetComponent<engine::ui::Canvas>();
  EXPECT_EQ(own->sortingLayerName(), "AboveOtherUI");
  EXPECT_EQ(own->sortingOrder(), 2);
  controller->InvokeOnExitPhase();
  Step(1);
  // Same pointer: a canvas the target brought along is restored, not removed as an added one is.
  // The ASSERT guards the uses of `own` below.
  ASSERT_EQ(At("Canvas/Tab")->gameObject()->GetComponent<engine::ui::Canvas>(), own);
  EXPECT_EQ(own->sortingLayerName(), "Default");
  EXPECT_EQ(own->sortingOrder(), 7);

  controller->SetHandTarget(At("Canvas/Thin"));
  EXPECT_EQ(Frame()->sizeDelta().x, 300.f);
  EXPECT_EQ(Frame()->sizeDelta().y, At("Canvas/Thin")->gameObject()->GetComponent<engine::ui::RectTransform>()->rect().height);
}

TEST_F(TutorialHandTest, TheOpeningScreensHintShowsOnlyTheHandAndLeavesTheScreenUsable) {
  TutorialController* controller = LoadScreen();
  controller->DisableEverythingExceptHandAndShowHand();
  EXPECT_TRUE(GameObject::Find(kOverlay));
  EXPECT_FALSE(GameObject::Find("TutorialCanvas/TutorialUI/AnimationHolder/ClickBlocker"));
  EXPECT_FALSE(GameObject::Find("TutorialCanvas/TutorialUI/AnimationHolder/BlackBg"));
  // With the blocker off, the overlay object stays active and yet the tap reaches the screen.
  Tap("Canvas/Other");
  EXPECT_EQ(otherClicks, 1);
  controller->ResetDisabledObjects();
  EXPECT_FALSE(GameObject::Find(kOverlay));
  controller->SetHandTarget(At("Canvas/Target"));
  // The switched-off parts must come back, or the next hand would not block the rest of the
  // screen.
  EXPECT_TRUE(GameObject::Find("TutorialCanvas/TutorialUI/AnimationHolder/ClickBlocker"));
}

}  // namespace
