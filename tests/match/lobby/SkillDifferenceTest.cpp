// The lobby's skill bars: a marker over the part of each bar that the last pick changed, green for a gain and
// red for a loss, compared against the fills of the pick before.

#include <gtest/gtest.h>

#include "match/lobby/VSMenuSkillDifferenceHelper.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObjects.h"
#include "scenes/UiBuilder.h"
#include "tests/support/EngineTest.h"

namespace rackshot::testing {
namespace {

// Builds a scene with five half-filled skill bars, each holding a hidden marker, and wires them
// into the helper under test. SetInitialBooster takes the current fills as the baseline. The test
// then moves the fills and calls RefreshSkillsDifference, which lays a marker over the span
// between the old and the new fill and makes the new fills the next baseline. That order matters,
// because a refresh knows a change only from the fills recorded before it.
class SkillDifferenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene("SkillBars", [this] {
      engine::ui::Canvas* canvas = engine::ui::UiObjects::CreateCanvas("Canvas", 10);
      engine::GameObject* skills = scenes::Place("Skills", canvas->transform(), {0.1f, 0.1f}, {0.5f, 0.5f});
      auto* helper = skills->AddComponent<VSMenuSkillDifferenceHelper>();
      // Bars, markers and fills share one order, so index i ties a bar to its marker and its fill
      // in the loops below. A swapped entry would check one skill's marker against another skill's
      // change.
      engine::Ref<engine::ui::RectTransform>* bars[] = {&helper->speedProgressBar, &helper->accuracyProgressBar,
                                                        &helper->coolnessProgressBar, &helper->luckProgressBar,
                                                        &helper->staminaProgressBar};
      engine::Ref<engine::ui::RectTransform>* markers[] = {
          &helper->speedDifferenceObj, &helper->accuracyDifferenceObj, &helper->coolnessDifferenceObj,
          &helper->luckDifferenceObj, &helper->staminaDifferenceObj};
      for (int i = 0; i < 5; ++i) {
        const float bottom = 0.2f * static_cast<float>(i);
        engine::ui::Image* bar = scenes::FilledPicture("Bar" + std::to_string(i), skills->transform(),
                                                       {0.2f, bottom}, {1.f, bottom + 0.15f}, 0.5f);
        fills_[i] = bar;
        *bars[i] = bar->gameObject()->GetComponent<engine::ui::RectTransform>();
        engine::ui::Image* marker = scenes::Picture("Marker", bar->transform(), {0.5f, 0.f}, {0.5f, 1.f});
        marker->setEnabled(false);
        *markers[i] = marker->gameObject()->GetComponent<engine::ui::RectTransform>();
      }
      helper_ = helper;
    });
    // The test reads the helper's measured width and height straight away, so the scene has to run
    // before the test body starts.
    Step(2);
  }

  VSMenuSkillDifferenceHelper* helper_ = nullptr;
  engine::ui::Image* fills_[5] = {};
};

TEST_F(SkillDifferenceTest, EachChangedBarGetsAMarkerOfItsChangeAndAnUnchangedOneNone) {
  VSMenuSkillDifferenceHelper& helper = *helper_;
  ASSERT_GT(helper.progressBarWidth, 0.f);
  ASSERT_GT(helper.defaultHeight, 0.f);
  // Despite its name, this reference lies half a width above the anchored x, and fills are
  // measured from it towards smaller x.
  EXPECT_FLOAT_EQ(helper.farLeftPos,
                  helper.speedProgressBar->anchoredPosition().x + helper.progressBarWidth / 2.f);
  helper.SetInitialBooster();
  EXPECT_FLOAT_EQ(helper.currentAccuracy, 0.5f);

  // speed, accuracy, coolness, luck, stamina
  const float fills[5] = {0.7f, 0.2f, 0.5f, 0.55f, 0.5f};
  for (int i = 0; i < 5; ++i) fills_[i]->setFillAmount(fills[i]);
  helper.RefreshSkillsDifference();

  const engine::Ref<engine::ui::RectTransform>* markers[] = {
      &helper.speedDifferenceObj, &helper.accuracyDifferenceObj, &helper.coolnessDifferenceObj,
      &helper.luckDifferenceObj, &helper.staminaDifferenceObj};
  const float w = helper.progressBarWidth;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const float change = fills[i] - 0.5f;
    auto* image = (*markers[i])->gameObject()->GetComponent<engine::ui::Image>();
    // 0.5 is exact in binary, so the two untouched fills give a change of exactly zero and the
    // comparison needs no tolerance.
    EXPECT_EQ(image->enabled(), change != 0.f);
    if (change == 0.f) continue;
    EXPECT_EQ(image->color(), change > 0.f ? engine::Color::green() : engine::Color::red());
    EXPECT_NEAR((*markers[i])->sizeDelta().x, std::fabs(change) * w, 1e-3f);
    EXPECT_FLOAT_EQ((*markers[i])->sizeDelta().y, helper.defaultHeight);
    // The marker is centred midway between the old and the new fill. Speed rises from 0.5 to 0.7,
    // so its marker is 0.2w wide with its centre 0.6w from farLeftPos. Accuracy falls to 0.2,
    // which gives 0.3w and a centre at 0.35w.
    EXPECT_NEAR((*markers[i])->anchoredPosition().x, helper.farLeftPos - w * 0.5f - change * w / 2.f, 1e-3f);
  }
  // The next refresh compares against these fills: with no new change every marker goes.
  EXPECT_FLOAT_EQ(helper.currentSpeed, 0.7f);
  helper.RefreshSkillsDifference();
  for (const auto* marker : markers)
    EXPECT_FALSE((*marker)->gameObject()->GetComponent<engine::ui::Image>()->enabled());
}

}  // namespace
}  // namespace rackshot::testing
