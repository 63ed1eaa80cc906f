// The customization screen's preview in the home scene as it is built: a drag across it through the engine's
// pointer input turns the character holder, which turns on after the release and stops.

#include <gmock/gmock.h>

#include <cmath>

#include "platform/engine/Core.h"
#include "platform/engine/Input.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/ScreenDriver.h"
#include "scenes/HomeScene.h"
#include "tests/support/ServicesTest.h"

namespace {

class CustomizationPreviewTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadScene("HomeScene", scenes::BuildHomeScene);
    Step(2);
    RunFor(0.5);
  }
};

TEST_F(CustomizationPreviewTest, ADragAcrossThePreviewTurnsTheCharacterAndItTurnsOnAfterTheRelease) {
  ASSERT_TRUE(engine::ui::TapPath("Canvas/Footer/Bar/Tabs/Customize"));
  Step();
  engine::ui::ReleasePointer();
  RunFor(0.5);
  const auto point = engine::ui::ScreenPointOf("Canvas/Menus/BaseMenus/Content/Panes/Customize/Content/Preview");
  ASSERT_TRUE(point.has_value());
  engine::Transform* holder = engine::GameObject::Find("CustomizationCharacterHolder")->transform();

  engine::Input::PointerDown(*point);
  Step();
  for (int i = 1; i <= 4; ++i) {
    engine::Input::PointerMove({point->x - 10.f * static_cast<float>(i), point->y});
    Step();
  }
  const float dragged = holder->localEulerAngles().y;
  EXPECT_NEAR(dragged, 20.f, 5.f) << "about half a degree per pixel dragged to the left";
  engine::Input::PointerUp();
  Step(2);
  const float turning = holder->localEulerAngles().y;
  EXPECT_GT(turning, dragged) << "it turns on after the release";
  RunFor(3.0);
  const float stopped = holder->localEulerAngles().y;
  Step(10);
  EXPECT_FLOAT_EQ(holder->localEulerAngles().y, stopped);
  EXPECT_GT(stopped, turning);
}

}  // namespace
