#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/widgets/Button.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/ScreenDriver.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/UiObjects.h"
#include "tests/support/EngineTest.h"

namespace {

using rackshot::testing::EngineTest;
using namespace engine;
using namespace engine::ui;

// A content helper that passes drags on to its scroll view and records what it got.
class DragForwarder final : public Behaviour,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler {
 public:
  ScrollRect* target = nullptr;
  std::vector<std::string> events;

  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnBeginDrag(PointerEventData& e) override {
    events.push_back("begin");
    target->OnBeginDrag(e);
  }
  void OnDrag(PointerEventData& e) override {
    events.push_back("drag");
    target->OnDrag(e);
  }
  void OnEndDrag(PointerEventData& e) override {
    events.push_back("end");
    target->OnEndDrag(e);
  }
};

class ScrollTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Canvas* canvas = UiObjects::CreateCanvas("Canvas");
    GameObject* view = UiObjects::Create("List", canvas->transform());
    view->GetComponent<RectTransform>()->setSizeDelta({1000, 400});
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* area = UiObjects::Create("Content", view->transform());
    content = area->GetComponent<RectTransform>();
    content->setAnchorMin({0, 0.5f});
    content->setAnchorMax({0, 0.5f});
    content->setPivot({0, 0.5f});
    content->setSizeDelta({3000, 400});
    scroll->setContent(content);
    Image* card = UiObjects::Create("Card", area->transform())->AddComponent<Image>();
    auto* cardRect = card->GetComponent<RectTransform>();
    cardRect->setAnchorMin({0, 0.5f});
    cardRect->setAnchorMax({0, 0.5f});
    cardRect->setPivot({0, 0.5f});
    cardRect->setSizeDelta({300, 300});
    cardRect->setAnchoredPosition({100, 0});
    cardButton = card->gameObject()->AddComponent<Button>();
    cardButton->onClick.AddListener([this] { ++clicks; });
    scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p.x); });
    Step();
  }

  // Press at x, move to each point (one frame each), release.
  void Drag(float fromX, std::initializer_list<float> path) {
    Input::PointerDown({fromX, 960});
    Step();
    for (float x : path) {
      Input::PointerMove({x, 960});
      Step();
    }
    Input::PointerUp();
    Step();
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* cardButton = nullptr;
  int clicks = 0;
  std::vector<float> positions;
};

TEST_F(ScrollTest, DragMovesContentAndInertiaDecays) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.f);
  // Pressed on the card: the drag goes to the scroll view, and the card gets no click.
  const float cardX = ScreenPointOf("Canvas/List/Content/Card")->x;
  Drag(cardX, {cardX - 100, cardX - 200, cardX - 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->isDragging());
  // The first 100 pixels crossed the drag threshold; the next 200 moved the content.
  const float released = content->anchoredPosition().x;
  EXPECT_LT(released, -200.f);
  EXPECT_LT(scroll->velocity().x, 0.f);
  ASSERT_FALSE(positions.empty());
  EXPECT_GT(positions.back(), 0.f);

  // After release the content glides on, slower every frame, and stops.
  const float v0 = scroll->velocity().x;
  Step();
  EXPECT_LT(std::abs(scroll->velocity().x), std::abs(v0));
  EXPECT_NEAR(scroll->velocity().x, v0 * std::pow(0.135f, 1.f / 60.f), 1e-2);
  RunFor(10);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  EXPECT_LT(content->anchoredPosition().x, released);
  EXPECT_GE(scroll->horizontalNormalizedPosition(), 0.f);

  // A tap without a drag still clicks the card.
  Input::PointerDown(*ScreenPointOf("Canvas/List/Content/Card"));
  Input::PointerUp();
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ElasticEdgesSpringBackAndNormalizedPositionMapsTheRange) {
  scroll->setHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().x, -1000.f, 1e-3);
  scroll->setHorizontalNormalizedPosition(1.f);
  EXPECT_NEAR(content->anchoredPosition().x, -2000.f, 1e-3);

  // Flung past the end, the content springs back to it.
  scroll->setVelocity({-20000, 0});
  RunFor(3);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.f, 1e-3);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));

  // Clamped views never pass the edge.
  scroll->movementType = MovementType::Clamped;
  scroll->setHorizontalNormalizedPosition(0.f);
  scroll->setVelocity({20000, 0});
  Step(5);
  EXPECT_NEAR(content->anchoredPosition().x, 0.f, 1e-3);

  // A disabled view ignores drags.
  scroll->setEnabled(false);
  Drag(540, {400, 300});
  EXPECT_NEAR(content->anchoredPosition().x, 0.f, 1e-3);
}

TEST_F(ScrollTest, ScrollbarAndViewMoveTogether) {
  auto* bar = UiObjects::Create("Bar", scroll->transform())->AddComponent<Scrollbar>();
  scroll->setHorizontalScrollbar(bar);
  bar->setValue(0.25f);
  EXPECT_NEAR(content->anchoredPosition().x, -500.f, 1e-3);
  scroll->setHorizontalNormalizedPosition(0.75f);
  Step();
  EXPECT_NEAR(bar->value(), 0.75f, 1e-4);
  // Once the view is gone the bar moves nothing.
  DestroyImmediate(scroll->gameObject()->GetComponent<ScrollRect>());
  bar->setValue(0.1f);
  EXPECT_NEAR(content->anchoredPosition().x, -1500.f, 1e-3);
}

TEST_F(ScrollTest, ViewportMaskHidesAndShieldsWhatScrolledOut) {
  scroll->GetComponent<RectTransform>()->setSizeDelta({600, 400});  // the view spans x 240..840
  scroll->gameObject()->AddComponent<RectMask2D>();
  auto* far = UiObjects::Create("Far", content->transform())->GetComponent<RectTransform>();
  far->setAnchorMin({0, 0.5f});
  far->setAnchorMax({0, 0.5f});
  far->setPivot({0, 0.5f});
  far->setSizeDelta({300, 300});
  far->setAnchoredPosition({620, 0});  // on the screen, right of the view
  int farClicks = 0;
  far->gameObject()->AddComponent<Image>();
  far->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++farClicks; });
  Step();

  auto paths = [] {
    std::vector<std::string> out;
    const nlohmann::json report = ScreenReport();
    for (const auto& item : report[0]["items"]) out.push_back(item["path"]);
    return out;
  };
  EXPECT_EQ(paths(), std::vector<std::string>{"Canvas/List/Content/Card"});
  ASSERT_TRUE(TapPath("Canvas/List/Content/Far"));
  Step();
  ReleasePointer();
  Step();
  EXPECT_EQ(farClicks, 0) << "a tap outside the view does not reach the content";

  // Scrolled into view, it shows and takes taps; the first card went out of view.
  content->setAnchoredPosition({-450, 0});
  Step();
  EXPECT_EQ(paths(), std::vector<std::string>{"Canvas/List/Content/Far"});
  ASSERT_TRUE(TapPath("Canvas/List/Content/Far"));
  Step();
  ReleasePointer();
  Step();
  EXPECT_EQ(farClicks, 1);
}

TEST_F(ScrollTest, DragEventsGoToTheNearestHandlerWhichCanForwardThem) {
  auto* forwarder = content->gameObject()->AddComponent<DragForwarder>();
  forwarder->target = scroll;
  content->gameObject()->AddComponent<Image>();
  // Pressed on the content's own image, away from the card.
  Drag(100, {50, 0});
  EXPECT_EQ(forwarder->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
  EXPECT_LT(content->anchoredPosition().x, -40.f) << "the forwarded drag moved the content";
  // Small moves under the threshold are not a drag.
  forwarder->events.clear();
  Drag(500, {505, 498});
  EXPECT_EQ(forwarder->events, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
