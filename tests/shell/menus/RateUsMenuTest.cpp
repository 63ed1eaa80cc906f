#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Core.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"
#include "tests/shell/menus/MenuTestScene.h"
#include "tests/support/EngineTest.h"

namespace {

using QuorvaneGames::Rate::RateEnum;

class RateUsMenuTest : public rackshot::testing::EngineTest {
 protected:
  void TearDown() override {
    engine::Input::Reset();
    EngineTest::TearDown();
  }

  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& entry : scene_.back->st) names.push_back(entry.name);
    return names;
  }

  menutest::Scene scene_;
};

// Open, the pop-up holds against the back key and close steps; a choice lifts that and closes it; closed in
// any other way, it tells the controller.
TEST_F(RateUsMenuTest, OnlyAChoiceClosesItAndTheControllerHearsHowItEnded) {
  struct Case {
    const char* name;
    std::optional<int> button;  // Rate, Later, No; none: closed by the game itself
    std::vector<RateEnum> clicks;
    int closes;
  };
  const std::vector<Case> cases = {
      {"rate", 0, {RateEnum::Rate}, 0},
      {"later", 1, {RateEnum::Later}, 0},
      {"no", 2, {RateEnum::No}, 0},
      {"closed without a choice", std::nullopt, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadScene("Rating", [this] { scene_.Build(); });
    Step(3);
    scene_.manager->OpenPopUpMenu("RatePopup");
    Step(40);
    const std::vector<std::string> open = {"BaseMenus", "RatePopup"};

    EXPECT_TRUE(scene_.ratePopup->ignoreSystemBack);
    EXPECT_FALSE(scene_.back->RemoveByBackSystem());
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(Stack(), open);
    EXPECT_TRUE(scene_.ratePopup->IsOpen());

    if (c.button) {
      scene_.rateButtons[static_cast<std::size_t>(*c.button)]->onClick.Invoke();
      EXPECT_EQ(Stack(), std::vector<std::string>{"BaseMenus"});
    } else {
      scene_.manager->ClosePopUpMenu("RatePopup");
    }
    Step(40);
    EXPECT_FALSE(scene_.ratePopup->gameObject()->activeSelf());
    EXPECT_EQ(scene_.rateController->clicks, c.clicks);
    EXPECT_EQ(scene_.rateController->closes, c.closes);

    if (c.button) {
      // Opened again, it holds against the back key as before.
      scene_.manager->OpenPopUpMenu("RatePopup");
      Step(40);
      EXPECT_FALSE(scene_.back->RemoveByBackSystem());
      EXPECT_EQ(Stack(), open);
    }
  }
}

}  // namespace
