/*
 * Sets pairs of anchors on one rect and checks which pairs NotchFixer::IsStreched takes as
 * covering the whole parent.
 */
#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/layout/RectTransform.h"
#include "shell/widgets/NotchFixer.h"
#include "tests/support/EngineTest.h"

namespace {

class NotchFixerTest : public rackshot::testing::EngineTest {};

TEST_F(NotchFixerTest, OnlyARectOverItsWholeParentIsStretched) {
  // Minimum 0,0 and maximum 1,1 count as stretched, with a tolerance: 1.0000001f is stored as the
  // next float above 1, so an exact comparison would fail the second case. A gap of 0.1 on one
  // side is already too much.
  const struct {
    engine::Vector2 min, max;
    bool stretched;
  } cases[] = {{{0.f, 0.f}, {1.f, 1.f}, true},
               {{0.f, 0.f}, {1.f, 1.0000001f}, true},
               {{0.f, 0.1f}, {1.f, 1.f}, false},
               {{0.f, 0.f}, {1.f, 0.9f}, false},
               {{0.5f, 0.5f}, {0.5f, 0.5f}, false}};
  auto* rect = engine::ui::UiObjects::Create("Rect", nullptr)->GetComponent<engine::ui::RectTransform>();
  for (const auto& c : cases) {
    rect->setAnchorMin(c.min);
    rect->setAnchorMax(c.max);
    EXPECT_EQ(NotchFixer::IsStreched(*rect), c.stretched) << c.min.x << "," << c.min.y << " " << c.max.x << "," << c.max.y;
  }
}

}  // namespace
