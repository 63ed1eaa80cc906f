#include <gtest/gtest.h>

#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/Assets.h"
#include "platform/settings/Settings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiObjects.h"
#include "scenes/CheatWordBinding.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/ServicesTest.h"

namespace {

class IntroSceneTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(scenes::kIntroScene);
  }
};

TEST_F(IntroSceneTest, HoldsTheStartUpTheGlobalValuesAndTheWallet) {
  ASSERT_TRUE(RunUntil([] { return QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded(); }, 200));
  auto* remote = QuorvaneGamesCloudRemoteConfig::Instance.get();
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->defaultIntValues.size(), 2u);
  EXPECT_EQ(remote->defaultStringValues.size(), 2u);
  EXPECT_EQ(GlobalVariables::startingGold, 500);
  EXPECT_TRUE(GlobalVariables::powerBarLoadedFromRemote);
  EXPECT_TRUE(engine::Assets::Has("Coins"));
  EXPECT_EQ(log().errors(), std::vector<std::string>{});

  // The extra video card is offered only while the ads manager has a video for its placement.
  ASSERT_NE(GlobalVariables::Instance(), nullptr);
  EXPECT_FALSE(GlobalVariables::Instance()->IsVideoAvailable());  // the ads service has not started
  services().ads().Init();
  EXPECT_TRUE(GlobalVariables::Instance()->IsVideoAvailable());
  engine::services::AdPlacementSettings capped;
  capped.capped = true;
  services().ads().SetPlacement("PackAdditionalItem", capped);
  EXPECT_FALSE(GlobalVariables::Instance()->IsVideoAvailable());

  // The start-up outlives the intro scene.
  LoadScene("Next", [] {});
  Step(2);
  EXPECT_NE(engine::GameObject::Find("CloudManager"), nullptr);
  EXPECT_NE(engine::GameObject::Find("GlobalVariables"), nullptr);
}

TEST_F(IntroSceneTest, TheCheatWordAnswersOnlyInDevelopmentRuns) {
  Step();
  for (bool development : {false, true}) {
    SCOPED_TRACE(development ? "development" : "release");
    engine::Settings::Set("development.enabled", development);
    auto* field = engine::ui::UiObjects::Create("NameField")->AddComponent<engine::ui::InputField>();
    EXPECT_EQ(scenes::BindCheatWord(field), development);
    field->onEndEdit.Invoke(std::string("ToVeK"));
    EXPECT_EQ(GlobalVariables::globalCheatEnabled, development);
  }
}

}  // namespace
