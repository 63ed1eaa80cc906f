// Touches, the primary pointer and keys as game code samples them, frame by frame.

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// Feeds pointer and key events into Input and checks what each frame's sample makes of them. A
// test queues events with calls such as PointerDown or KeyDown, runs Step, and then reads the
// touches, the mouse view of the primary pointer or the key states. The order matters, because fed
// input stays invisible until the next Step.
class InputTest : public rackshot::testing::EngineTest {};

TEST_F(InputTest, APressMovesThroughItsPhasesOneFrameAtATime) {
  Input::PointerDown({100, 200});
  EXPECT_EQ(Input::touchCount(), 0) << "fed input waits for the next frame's sample";
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::PointerMove({110, 230});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is taken from the previous sample: 110 - 100 = 10 and 230 - 200 = 30.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vector2{10, 30}));
  EXPECT_EQ(Input::mousePosition(), (engine::Vector2{110, 230}));
  Input::PointerUp();
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The Ended touch is listed for one frame only, so this step empties the list.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TheBackKeyIsDownForOneFrame) {
  Input::KeyDown(engine::KeyCode::Escape);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::Escape));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::Escape));
  Input::KeyUp(engine::KeyCode::Escape);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(engine::KeyCode::Escape));
}

TEST_F(InputTest, ASecondFingerDoesNotMoveThePrimaryPointer) {
  Input::PointerDown({10, 10}, 0);
  Input::PointerDown({500, 500}, 3);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  // The index is a place in the list, not a finger id: finger 3 sits at index 1.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_EQ(Input::mousePosition(), (engine::Vector2{10, 10}));
  Input::PointerUp(0);
  // The first step reports finger 0 as Ended and the second drops it from the list.
  Step();
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3) << "the remaining finger is now the first touch";
}

}  // namespace
