// The home screen's development tools: present only when development features are on, the hit detector's
// lines for one press, and the see-through opponent switch with its colour and text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScreenDriver.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/HomeScene.h"
#include "shell/development/InfoScript.h"
#include "shell/development/TEMPButtonHandler.h"
#include "shell/widgets/NotchFixer.h"
#include "tests/support/ServicesTest.h"

namespace {

// Runs the home scene with the development setting off and on. BuildHome stores the setting before
// the scene is built, so the build already sees it, then waits for the panes to arrive. The
// presses are followed by a frame before their effects are read, and HitLines picks the lines they
// leave out of the log, which keeps growing until a test clears it.
constexpr const char* kButton = "Canvas/DevelopmentTools/TEMPButtonTransparency";

class DevelopmentToolsTest : public rackshot::testing::ServicesTest {
 protected:
  void BuildHome(bool development) {
    engine::Settings::Set("development.enabled", development);
    LoadScene("HomeScene", scenes::BuildHomeScene);
    Step(2);
    RunFor(0.5);  // the panes' arrival
  }

  // Keeps the log's order, so front() is the first object reported. A line counts only when the
  // prefix stands at its very start.
  std::vector<std::string> HitLines() const {
    std::vector<std::string> hits;
    for (const std::string& line : const_cast<DevelopmentToolsTest*>(this)->log().texts(engine::LogType::Log))
      if (line.rfind("OBJECT NAME: ", 0) == 0) hits.push_back(line);
    return hits;
  }
};

TEST_F(DevelopmentToolsTest, OnlyDevelopmentRunsCarryTheTools) {
  BuildHome(false);
  EXPECT_EQ(engine::GameObject::Find("DevelopmentTools"), nullptr);
  EXPECT_FALSE(engine::ui::TapPath(kButton));
  auto* canvas = engine::GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->GetComponent<NotchFixer>(), nullptr);  // inert, in every run
}

TEST_F(DevelopmentToolsTest, APressLogsTheObjectsUnderItAndTheSwitchShowsTheFlag) {
  BuildHome(true);
  engine::GameObject* panel = engine::GameObject::Find("DevelopmentTools");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->GetComponent<InfoScript>()->additionalInfo.empty());
  engine::GameObject* button = engine::GameObject::Find("TEMPButtonTransparency");
  ASSERT_NE(button, nullptr);
  auto* image = button->GetComponent<engine::ui::Image>();
  // The text is looked up on the button's first child, so another child placed before it would
  // break this.
  auto* label = button->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(TEMPButtonHandler::cpuTransparentOn);
  EXPECT_EQ(image->color(), engine::Color::green());
  EXPECT_EQ(label->text(), "TRANSPARENT CPU ON");

  // Drops what the build logged, so the counts below start with this press.
  log().Clear();
  ASSERT_TRUE(engine::ui::TapPath(kButton));
  Step();
  // One press: the button on top, then whatever else lies under the pointer; holding it logs nothing more.
  const std::vector<std::string> hits = HitLines();
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), "OBJECT NAME: TEMPButtonTransparency");
  Step(3);
  EXPECT_EQ(HitLines().size(), hits.size());
  // The flag, colour and text are compared only after the release has had a frame of its own.
  engine::ui::ReleasePointer();
  Step();
  EXPECT_FALSE(TEMPButtonHandler::cpuTransparentOn);
  EXPECT_EQ(image->color(), engine::Color::red());
  EXPECT_EQ(label->text(), "TRANSPARENT CPU OFF");

  ASSERT_TRUE(engine::ui::TapPath(kButton));
  Step();
  engine::ui::ReleasePointer();
  Step();
  EXPECT_TRUE(TEMPButtonHandler::cpuTransparentOn);
  EXPECT_EQ(label->text(), "TRANSPARENT CPU ON");
  // The log was not cleared between the presses, so the second must add as many lines as the
  // first: 3 and 3 would give 6.
  EXPECT_EQ(HitLines().size(), 2 * hits.size());
}

}  // namespace
