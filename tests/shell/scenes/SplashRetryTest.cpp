// The splash scene over the real content loader: a start-up that fails is reported, holds the first scene and
// is tried again, and the held scene loads once a later try succeeds.

#include <gmock/gmock.h>

#include <string>
#include <functional>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SplashScene.h"
#include "tests/items/loader/LoaderFixture.h"
#include "tests/shell/scenes/FlowTestScene.h"

namespace {

using ::testing::ElementsAre;
using Zorvatti::Analytics::AnalyticsManager;

class SplashRetryTest : public loadertest::LoaderTest {};

TEST_F(SplashRetryTest, AFailedStartUpIsTriedAgainAndTheHeldSceneLoadsWhenItSucceeds) {
  ScriptVersion(loadertest::ScriptedVersionDatabase::Answer::Present, "1");
  Serve("customizationdata_v2", "gone", 404);
  engine::LocalSettings::SetInt("TutorialCheckpoint", 6);
  engine::SceneManager::RegisterScene(SceneController::kHomeScene, [] {});

  flowtest::Switcher switcher;
  std::vector<bool> heard;  // what the splash's own step heard, before the switcher
  std::function<void()> held;  // a success's step still running
  LoadScene("Splash", [&] {
    switcher.Build();
    engine::GameObject* services = engine::GameObject::Create("Analytics");
    auto* sender = services->AddComponent<QuorvaneGamesCloudAnalytics>();
    services->AddComponent<AnalyticsManager>()->cloudAnalytics = sender;
    auto* splash = engine::GameObject::Create("Splash")->AddComponent<SplashScene>();
    splash->retrySeconds = 2.f;
    splash->contentLoaded = [&](bool result, std::function<void()> done) {
      heard.push_back(result);
      EXPECT_EQ(switcher.controller->customizationInitFinished(), false);
      if (result)
        held = std::move(done);
      else
        done();
    };
  });
  auto failures = [&] {
    int count = 0;
    for (const auto& event : services().analytics().events()) count += event.name == "qv_loading_fail" ? 1 : 0;
    return count;
  };

  ASSERT_TRUE(WaitFor([&] { return failures() == 1; }));
  EXPECT_THAT(heard, ElementsAre(false));
  EXPECT_TRUE(log().ContainsError("CustomizationInitFinished Failed"));
  EXPECT_EQ(switcher.controller->sceneNameToLoad(), SceneController::kHomeScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Splash");

  // The content comes back before the next try.
  ServeCatalogue(*rackshot::testing::SmallCatalogue());
  ASSERT_TRUE(WaitFor([&] { return heard.size() == 2; }));
  // The switcher waits for the content step to end.
  Step(30);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Splash");
  ASSERT_TRUE(held);
  held();
  ASSERT_TRUE(WaitFor([] { return engine::SceneManager::activeSceneName() == SceneController::kHomeScene; }));
  EXPECT_THAT(heard, ElementsAre(false, true));
  EXPECT_EQ(failures(), 1);
  EXPECT_EQ(log().Count("FirstTimeInit"), 2u);
}

}  // namespace
