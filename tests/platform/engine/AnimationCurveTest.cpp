// Curves: Hermite segments between keys, held values outside them.

#include <gtest/gtest.h>

#include "platform/engine/AnimationCurve.h"

namespace {

using engine::AnimationCurve;

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  // With flat ends the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The line
  // rises 2 per unit from 2, giving 3 at 0.5.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  const AnimationCurve line = AnimationCurve::Linear(0.f, 2.f, 2.f, 6.f);
  const AnimationCurve steps({{1.f, 5.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}});  // keys given out of order
  const struct {
    const AnimationCurve* curve;
    float time, value;
  } cases[] = {
      {&ease, -1.f, 0.f}, {&ease, 0.f, 0.f},   {&ease, 0.25f, 0.15625f}, {&ease, 0.5f, 0.5f},
      {&ease, 1.f, 1.f},  {&ease, 3.f, 1.f},   {&line, 0.5f, 3.f},       {&line, 1.5f, 5.f},
      {&steps, 0.5f, 3.f}, {&steps, 2.f, 5.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f);
  }
  // A curve without keys has no end value to hold and gives 0.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

}  // namespace
