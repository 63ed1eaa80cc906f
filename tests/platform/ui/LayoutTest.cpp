#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "tests/support/EngineTest.h"

namespace {

using rackshot::testing::EngineTest;
using namespace engine;
using namespace engine::ui;

class LayoutTest : public EngineTest {};

void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

TEST_F(LayoutTest, RectsFollowAnchorsPivotAndCanvasScale) {
  Screen::SetResolution(2160, 3840);
  Canvas* canvas = UiObjects::CreateCanvas("Canvas");
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
  ExpectRect(canvas->GetComponent<RectTransform>()->rect(), {-540, -960, 1080, 1920});

  // Stretched over the canvas with a 50-unit margin.
  auto* frame = UiObjects::Create("Frame", canvas->transform())->GetComponent<RectTransform>();
  frame->setAnchorMin({0, 0});
  frame->setAnchorMax({1, 1});
  frame->setSizeDelta({-100, -100});
  ExpectRect(frame->rect(), {-490, -910, 980, 1820});
  ExpectRect(frame->screenRect(), {100, 100, 1960, 3640});

  // Pinned to the frame's top-left corner.
  auto* badge = UiObjects::Create("Badge", frame->transform())->GetComponent<RectTransform>();
  badge->setAnchorMin({0, 1});
  badge->setAnchorMax({0, 1});
  badge->setPivot({0, 1});
  badge->setSizeDelta({200, 100});
  badge->setAnchoredPosition({20, -30});
  ExpectRect(badge->screenRect(), {140, 3840 - 100 - 60 - 200, 400, 200});
  const Vector3 pivot = badge->transform()->position();
  EXPECT_NEAR(pivot.x, 140, 1e-3);
  EXPECT_NEAR(pivot.y, 3840 - 160, 1e-3);
  EXPECT_FLOAT_EQ(badge->offsetMin().x, 20.f);
  EXPECT_FLOAT_EQ(badge->offsetMax().y, -30.f);

  // A resize of the parent moves the pinned child with its corner.
  frame->setSizeDelta({-300, -100});
  EXPECT_NEAR(badge->screenRect().x, 340, 1e-3);

  // A position written on the Transform becomes the anchored position.
  badge->transform()->setPosition({1080, 1920, 0});
  Step();
  EXPECT_NEAR(badge->screenRect().x, 1080, 1e-3);
  // The screen centre is the frame's centre: 390 right of and 910 below its top-left corner.
  EXPECT_NEAR(badge->anchoredPosition().x, 390, 1e-3);
  EXPECT_NEAR(badge->anchoredPosition().y, -910, 1e-3);
  badge->transform()->setLocalPosition({-300, 100, 0});
  badge->SyncChain();
  EXPECT_NEAR(badge->transform()->localPosition().x, -300, 1e-3);

  // Re-parented keeping the world pose, the child stays where it was on screen.
  const engine::Rect before = badge->screenRect();
  badge->transform()->SetParent(canvas->transform());
  Step();
  ExpectRect(badge->screenRect(), before);
}

TEST_F(LayoutTest, RowLayoutPlacesActiveChildrenAndFitsContent) {
  Canvas* canvas = UiObjects::CreateCanvas("Canvas");
  GameObject* content = UiObjects::Create("Content", canvas->transform());
  auto* contentRect = content->GetComponent<RectTransform>();
  contentRect->setPivot({0, 0.5f});
  auto* row = content->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 50;
  row->padding.left = 10;
  row->padding.right = 30;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = FitMode::PreferredSize;
  std::vector<RectTransform*> cards;
  for (int i = 0; i < 4; ++i) {
    auto* card = UiObjects::Create("Card" + std::to_string(i), content->transform())->GetComponent<RectTransform>();
    card->setSizeDelta({400, 300});
    cards.push_back(card);
  }
  cards[2]->gameObject()->SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(contentRect);

  EXPECT_FLOAT_EQ(contentRect->rect().width, 10 + 3 * 400 + 2 * 50 + 30);
  // The content's left edge is at the screen centre (pivot at the left); cards go left to right.
  EXPECT_NEAR(cards[0]->screenRect().x, 540 + 10, 1e-3);
  EXPECT_NEAR(cards[1]->screenRect().x, 540 + 10 + 450, 1e-3);
  EXPECT_NEAR(cards[3]->screenRect().x, 540 + 10 + 900, 1e-3);
  EXPECT_FLOAT_EQ(cards[3]->rect().width, 400);

  // The layout pass also runs with the frame loop: a shown card takes its place.
  cards[2]->gameObject()->SetActive(true);
  Step();
  EXPECT_NEAR(cards[3]->screenRect().x, 540 + 10 + 1350, 1e-3);
  EXPECT_FLOAT_EQ(contentRect->rect().width, 10 + 4 * 400 + 3 * 50 + 30);

  // A column stacks from the top.
  GameObject* list = UiObjects::Create("List", canvas->transform());
  list->GetComponent<RectTransform>()->setSizeDelta({500, 1000});
  list->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  auto* first = UiObjects::Create("A", list->transform())->GetComponent<RectTransform>();
  auto* second = UiObjects::Create("B", list->transform())->GetComponent<RectTransform>();
  first->setSizeDelta({500, 100});
  second->setSizeDelta({500, 100});
  Step();
  EXPECT_NEAR(first->screenRect().yMax(), 960 + 500, 1e-3);
  EXPECT_NEAR(second->screenRect().yMax(), 960 + 500 - 110, 1e-3);
}

TEST_F(LayoutTest, CameraCanvasFillsTheViewInSceneUnits) {
  auto* eye = GameObject::Create("Main Camera")->AddComponent<Camera>();
  eye->transform()->setPosition({0, 2, -5});
  Canvas* canvas = UiObjects::CreateCanvas("Canvas");
  canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->setWorldCamera(eye);
  canvas->setPlaneDistance(10);
  auto* row = UiObjects::Create("Row", canvas->transform())->GetComponent<RectTransform>();
  row->setSizeDelta({1080, 192});
  row->setAnchoredPosition({0, 480});
  Step();

  // The view is 2 * 10 * tan(30 deg) = 11.547 units high at the plane, over 1920 canvas units.
  const float unitsPerPixel = 2.f * 10.f * std::tan(30.f * math::Deg2Rad) / 1920.f;
  const Vector3 position = row->transform()->position();
  EXPECT_NEAR(position.x, 0, 1e-4);
  EXPECT_NEAR(position.y, 2 + 480 * unitsPerPixel, 1e-4);
  EXPECT_NEAR(position.z, 5, 1e-4);
  // Through the camera the row lands where an overlay canvas would put it.
  ExpectRect(row->screenRect(), {0, 960 + 480 - 96, 1080, 192});

  // The canvas follows the camera.
  eye->transform()->setPosition({0, 0, 0});
  Step();
  EXPECT_NEAR(row->transform()->position().y, 480 * unitsPerPixel, 1e-4);
}

}  // namespace
