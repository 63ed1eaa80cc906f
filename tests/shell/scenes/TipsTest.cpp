/*
 * Draws tips from TipsData in random cycles, reads them from JSON, and follows one tip from the
 * scene transition to a later view. The draws advance state inside the asset, so the order of
 * calls matters. The transition leaves its tip in the static TransitionTips::currentTip, and the
 * next TransitionTips view to be shown uses it up.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Core.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/TipsData.h"
#include "shell/scenes/TransitionTips.h"
#include "tests/shell/scenes/FlowTestScene.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class TipsTest : public rackshot::testing::EngineTest {
 protected:
  // The asset store takes ownership and the caller gets a plain pointer. The counter gives each
  // asset its own name, "Tips1", "Tips2" and so on.
  TipsData* Tips(const std::vector<std::string>& texts, bool alwaysDifferent) {
    auto tips = std::make_unique<TipsData>();
    tips->drawAlwaysDifferentTip = alwaysDifferent;
    for (const std::string& text : texts) tips->tips.push_back(TipsData::Tip{text});
    return engine::Assets::Add("Tips" + std::to_string(++made_), std::move(tips));
  }
  static std::vector<std::string> Draw(TipsData& tips, int count) {
    std::vector<std::string> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(tips.GetNextTip());
    return drawn;
  }

 private:
  int made_ = 0;
};

TEST_F(TipsTest, EveryTipOncePerCycleAndNoCycleStartsWithTheTipThatEndedTheLast) {
  // The order is random, so forty fixed seeds try many orders while a failing one can be repeated.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    TipsData& tips = *Tips({"TIP_A", "TIP_B", "TIP_C"}, true);
    const std::vector<std::string> drawn = Draw(tips, 9);
    for (int cycle = 0; cycle < 3; ++cycle) {
      // Nine draws from three tips are cut into draws 0-2, 3-5 and 6-8, and each part must hold
      // every tip once.
      const std::vector<std::string> one(drawn.begin() + cycle * 3, drawn.begin() + cycle * 3 + 3);
      EXPECT_THAT(one, UnorderedElementsAre("TIP_A", "TIP_B", "TIP_C")) << "seed " << seed;
    }
    // The seams between cycles lie at draws 2 and 3 and at draws 5 and 6.
    EXPECT_NE(drawn[3], drawn[2]) << "seed " << seed;
    EXPECT_NE(drawn[6], drawn[5]) << "seed " << seed;
  }
}

TEST_F(TipsTest, OneTipIsAlwaysThatOneAndNoTipIsNoText) {
  // With a single tip there is no other to change to, so even the always-different setting repeats
  // it.
  for (bool alwaysDifferent : {true, false}) {
    EXPECT_THAT(Draw(*Tips({"TIP_ONLY"}, alwaysDifferent), 3), ElementsAre("TIP_ONLY", "TIP_ONLY", "TIP_ONLY"));
    EXPECT_THAT(Draw(*Tips({}, alwaysDifferent), 2), ElementsAre("", ""));
  }
}

TEST_F(TipsTest, TheAssetKeepsTheTipsItCanReadAndReportsTheRest) {
  TipsData tips;
  tips.setName("TipsData");
  // The first and last entries are kept. An object without tipText, a bare string and a number as
  // tipText cost one error each, three in all.
  tips.Load(nlohmann::json::parse(
      R"({"drawAlwaysDifferentTip": true, "tips": [{"tipText": "TIP_1"}, {"text": "x"}, "TIP_X", {"tipText": 3}, {"tipText": "TIP_2"}]})"));
  EXPECT_TRUE(tips.drawAlwaysDifferentTip);
  ASSERT_EQ(tips.tips.size(), 2u);
  EXPECT_EQ(tips.tips[0].TipText(), "TIP_1");
  EXPECT_EQ(tips.tips[1].TipText(), "TIP_2");
  EXPECT_EQ(log().errors().size(), 3u);

  TipsData notAList;
  // An object where the list belongs yields no tips and adds one error, the fourth in the same
  // log.
  notAList.Load(nlohmann::json::parse(R"({"tips": {"tipText": "TIP_1"}})"));
  EXPECT_TRUE(notAList.tips.empty());
  EXPECT_EQ(log().errors().size(), 4u);
}

TEST_F(TipsTest, TheTransitionDrawsATipAndTheNextTipsViewShownRepeatsItOnce) {
  TipsData& tips = *Tips({"TIP_A", "TIP_B"}, true);
  engine::SceneManager::RegisterScene("Court", [] {});
  flowtest::Switcher switcher;
  engine::Ref<engine::ui::Text> nextView, laterView;
  LoadScene("TipsBoot", [&] {
    switcher.Build(&tips);
    for (auto* view : {&nextView, &laterView}) {
      engine::GameObject* object = engine::GameObject::Create("Tips");
      *view = object->AddComponent<engine::ui::Text>();
      object->AddComponent<TransitionTips>()->tipsTextRef = view->get();
      // Hidden at the start, so that each view asks for its tip only when the test shows it.
      object->SetActive(false);
    }
  });
  Step(2);
  switcher.controller->CustomizationInitFinished(true);
  switcher.controller->LoadSceneWithTransition("Court");
  Step(1);  // the arrival's first frame draws the tip
  const std::string drawn = switcher.tipText->text();
  EXPECT_TRUE(drawn == "TIP_A" || drawn == "TIP_B") << drawn;
  EXPECT_EQ(TransitionTips::currentTip, drawn);

  nextView->gameObject()->SetActive(true);
  EXPECT_EQ(nextView->text(), drawn);
  // The first view has used up the tip, so this one stays without text.
  laterView->gameObject()->SetActive(true);
  EXPECT_EQ(laterView->text(), "");
}

}  // namespace
