// From the intro through the splash to the first real scene, by the stored tutorial checkpoint. No content
// loader runs here: the tests answer for it through the switcher.

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "foundation/connection/QuorvaneConnectionCheck.h"
#include "platform/engine/Core.h"
#include "platform/engine/Screen.h"
#include "platform/settings/LocalSettings.h"
#include "shell/scenes/IntroScene.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SplashScene.h"
#include "tests/shell/scenes/FlowTestScene.h"
#include "tests/support/ServicesTest.h"

namespace {

using Quorvane::ConnectionCheck::QuorvaneConnectionCheck;

class StartUpFlowTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::SceneManager::RegisterScene(SceneController::kSplashScene,
                                        [] { engine::GameObject::Create("Splash")->AddComponent<SplashScene>(); });
    for (const char* scene : {SceneController::kTutorialScene, SceneController::kHomeScene})
      engine::SceneManager::RegisterScene(scene, [] {});
    loaded_ = engine::SceneManager::sceneLoaded.Subscribe([this](const std::string& scene) {
      if (scene == SceneController::kSplashScene) splashLoadedAt = engine::Time::time();
    });
  }

  // A boot as the game's first scene makes it: the connectivity check, the intro and the switcher.
  void Boot() {
    LoadScene("Intro", [this] {
      auto* check = engine::GameObject::Create("ConnectionCheck")->AddComponent<QuorvaneConnectionCheck>();
      check->endpointsToCheck = {{"rackshot.example", Quorvane::ConnectionCheck::EndpointCheckMethod::Ping, 1.f, false, ""}};
      engine::GameObject::Create("Intro")->AddComponent<IntroScene>();
      switcher_.Build();
    });
  }
  // The objects a boot keeps across loads go, so that the next boot starts as a fresh run.
  void EndRun() {
    engine::DestroyImmediate(switcher_.controller->gameObject());
    engine::DestroyImmediate(QuorvaneConnectionCheck::Instance()->gameObject());
  }

  SceneController& switcher() { return *switcher_.controller; }
  bool SplashAsked() { return switcher_.controller && !switcher().sceneNameToLoad().empty(); }

  flowtest::Switcher switcher_;
  double splashLoadedAt = -1.0;
  engine::Subscription loaded_;
};

TEST_F(StartUpFlowTest, TheIntroWaitsForTheNetworkAndTheSplashAsksForTheSceneASecondLater) {
  double connectedAt = -1.0;
  int successes = 0;
  auto connected = QuorvaneConnectionCheck::InternetConnectionResolutionSuccess.Subscribe([&] {
    if (connectedAt < 0.0) connectedAt = engine::Time::time();
    ++successes;
  });
  Boot();
  Step(1);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
  ASSERT_TRUE(RunUntil([&] { return connectedAt >= 0.0; }, 10));
  // A second success while the splash is waiting changes nothing: the intro stopped listening.
  Step(10);
  QuorvaneConnectionCheck* check = QuorvaneConnectionCheck::Instance();
  check->CheckConnection();
  check->CheckConnection();  // one runs: ignored
  EXPECT_TRUE(check->CheckRunning());
  EXPECT_EQ(successes, 1);  // the answer comes on a later frame
  Step(1);
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(check->HasInternet());

  ASSERT_TRUE(RunUntil([&] { return splashLoadedAt >= 0.0; }, 60));
  EXPECT_NEAR(splashLoadedAt - connectedAt, IntroScene::kWaitForLoadSeconds, 1.0 / 60.0 + 1e-6);
  ASSERT_TRUE(RunUntil([&] { return SplashAsked(); }, 120));
  EXPECT_NEAR(engine::Time::time() - splashLoadedAt, SplashScene::kStartDelaySeconds, 2.0 / 60.0 + 1e-6);
}

TEST_F(StartUpFlowTest, TheStoredCheckpointChoosesTheTutorialCourtOrTheHomeScene) {
  const struct {
    std::optional<int> stored;
    const char* scene;
  } cases[] = {
      {std::nullopt, SceneController::kTutorialScene},
      {0, SceneController::kTutorialScene},
      {1, SceneController::kTutorialScene},
      {7, SceneController::kTutorialScene},
      {-3, SceneController::kTutorialScene},  // numbers outside the list count as numbers
      {2, SceneController::kHomeScene},
      {3, SceneController::kHomeScene},
      {4, SceneController::kHomeScene},
      {5, SceneController::kHomeScene},
      {6, SceneController::kHomeScene},
      {8, SceneController::kHomeScene},
  };
  for (const auto& c : cases) {
    const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
    if (c.stored)
      engine::LocalSettings::SetInt("TutorialCheckpoint", *c.stored);
    else
      engine::LocalSettings::DeleteKey("TutorialCheckpoint");
    Boot();
    ASSERT_TRUE(RunUntil([&] { return SplashAsked(); }, 200)) << label;
    EXPECT_EQ(switcher().sceneNameToLoad(), c.scene) << label;
    EXPECT_EQ(SplashScene::FirstSceneFor(c.stored.value_or(0)), c.scene) << label;
    Step(10);  // held until the content is in
    EXPECT_EQ(engine::SceneManager::activeSceneName(), SceneController::kSplashScene) << label;

    switcher().CustomizationInitFinished(true);
    Step(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), c.scene) << label;
    EndRun();
  }
}

}  // namespace
