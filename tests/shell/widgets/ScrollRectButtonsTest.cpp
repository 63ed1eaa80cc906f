// A scroll view's arrows and shades: hidden at their ends and when everything fits, a page per press.

#include <gtest/gtest.h>

#include "platform/engine/Core.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/layout/RectTransform.h"
#include "shell/widgets/ScrollRectButtons.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::ui::RectTransform;

class ScrollRectButtonsTest : public rackshot::testing::EngineTest {
 protected:
  // A horizontal view 400 wide over a content of the given width, with both arrows and both shades.
  void Open(float contentWidth, bool delayed = false) {
    // The counter gives a new scene name to each call, since one test may open several views.
    LoadScene("Arrows" + std::to_string(++scenes_), [this, contentWidth, delayed] {
      engine::GameObject* canvas = engine::ui::UiObjects::CreateCanvas("Canvas")->gameObject();
      engine::GameObject* viewObject = engine::ui::UiObjects::Create("View", canvas->transform());
      viewObject->GetComponent<RectTransform>()->setSizeDelta({400.f, 100.f});
      view_ = viewObject->AddComponent<engine::ui::ScrollRect>();
      view_->vertical = false;
      // Without inertia the view does not drift on after a move, so positions can be compared
      // exactly.
      view_->inertia = false;
      engine::GameObject* content = engine::ui::UiObjects::Create("Content", viewObject->transform());
      content->GetComponent<RectTransform>()->setSizeDelta({contentWidth, 100.f});
      view_->setContent(content->GetComponent<RectTransform>());
      buttons_ = viewObject->AddComponent<ScrollRectButtons>();
      auto arrow = [&](const char* name) {
        return engine::ui::UiObjects::Create(name, canvas->transform())->AddComponent<engine::ui::Button>();
      };
      auto shade = [&](const char* name) {
        return engine::ui::UiObjects::Create(name, canvas->transform())->AddComponent<engine::ui::Image>();
      };
      buttons_->buttonIncrement = arrow("Next");
      buttons_->buttonDecrement = arrow("Previous");
      buttons_->shadowIncrement = shade("EndShade");
      buttons_->shadowDecrement = shade("StartShade");
      buttons_->speed = 10.f;
      // The fields are filled in while the scene is still being built; the two steps after loading
      // let the component start with them.
      buttons_->delayCheckOnStart = delayed;
    });
    Step(2);
  }

  // Needs the arrow's object active and the shade's image enabled: the arrow is hidden as a whole
  // object, the shade by its component alone.
  bool StartShown() { return buttons_->buttonDecrement->gameObject()->activeSelf() && buttons_->shadowDecrement->enabled(); }
  bool EndShown() { return buttons_->buttonIncrement->gameObject()->activeSelf() && buttons_->shadowIncrement->enabled(); }

  engine::Ref<engine::ui::ScrollRect> view_;
  engine::Ref<ScrollRectButtons> buttons_;
  int scenes_ = 0;
};

TEST_F(ScrollRectButtonsTest, TheArrowsGoAwayAtTheirEndsAndWhenTheContentFits) {
  // Content of 200 in a view of 400 leaves nothing to scroll. The check on start is delayed here,
  // so the test waits 0.2 s before looking.
  Open(200.f, true);
  RunFor(0.2);
  EXPECT_FALSE(StartShown());
  EXPECT_FALSE(EndShown());

  Open(1600.f);
  // A step is the part of the content that one view covers: 400 / 1600 = 0.25.
  EXPECT_FLOAT_EQ(buttons_->step, 0.25f);
  const struct {
    float position;
    bool start, end;
  } cases[] = {{0.5f, true, true}, {0.05f, false, true}, {0.5f, true, true}, {0.95f, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    buttons_->CheckButtons({c.position, 0.f});
    EXPECT_EQ(StartShown(), c.start);
    EXPECT_EQ(EndShown(), c.end);
  }
}

TEST_F(ScrollRectButtonsTest, APressMovesAPageWithoutDragsAndStopsAtTheEnd) {
  Open(1600.f);
  view_->setHorizontalNormalizedPosition(0.9f);
  // CheckButtons goes by the position it is given, not by where the view stands, so this brings
  // both ends into view before the press.
  buttons_->CheckButtons({0.5f, 0.f});
  buttons_->Increment();
  // The view is disabled for the length of the move, which keeps a drag from working against it.
  EXPECT_FALSE(view_->enabled());
  buttons_->Increment();  // refused while the view takes no drags
  RunFor(2.0);
  // A page from 0.9 would lead to 1.15; the move ends at 1 and hands the view back.
  EXPECT_FLOAT_EQ(view_->horizontalNormalizedPosition(), 1.f);
  EXPECT_TRUE(view_->enabled());
  EXPECT_FALSE(EndShown());

  // Hidden in the middle of a move, the view takes drags again.
  buttons_->Decrement();
  Step(2);
  // Hiding the object cuts the move short, so the view must be enabled on that path too or it
  // would stay without drags.
  buttons_->gameObject()->SetActive(false);
  EXPECT_TRUE(view_->enabled());

  buttons_->gameObject()->SetActive(true);
  // With a speed of 0 a press must leave the position alone, even after a full second.
  buttons_->speed = 0.f;
  const float before = view_->horizontalNormalizedPosition();
  buttons_->Decrement();
  RunFor(1.0);
  EXPECT_FLOAT_EQ(view_->horizontalNormalizedPosition(), before);
}

}  // namespace
