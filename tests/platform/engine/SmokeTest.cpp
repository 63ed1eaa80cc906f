/*
 * Steps three frames with no test objects and checks the frame count.
 */
#include "tests/support/EngineTest.h"

namespace {
using rackshot::testing::EngineTest;
TEST_F(EngineTest, RunsEmptyFrames) {
  Step(3);
  EXPECT_EQ(engine::Time::frameCount(), 3);
}
}  // namespace
