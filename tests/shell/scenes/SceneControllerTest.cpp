#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "platform/engine/Core.h"
#include "shell/scenes/SceneController.h"
#include "tests/support/EngineTest.h"

namespace {

using Zorvatti::Analytics::AnalyticsManager;

class SceneControllerTest : public rackshot::testing::EngineTest {};

TEST_F(SceneControllerTest, EverySceneLoadIsToldByNameAndReopensTheMatchEndEvent) {
  std::vector<std::string> told;
  auto listener = SceneController::OnSceneLoadedCallback.Subscribe([&](const std::string& scene) { told.push_back(scene); });
  LoadScene("First", [] {
    engine::GameObject* switcher = engine::GameObject::Create("SceneController");
    switcher->AddComponent<SceneController>();
    engine::DontDestroyOnLoad(switcher);
  });
  Step(2);
  ASSERT_EQ(told.size(), 1u);
  ASSERT_NE(SceneController::Instance(), nullptr);

  AnalyticsManager::sentMatchEndEvent = true;
  LoadScene("Second", [] {});
  Step(2);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0], told[1]);
  EXPECT_FALSE(AnalyticsManager::sentMatchEndEvent);

  // A disabled switcher hears nothing and is forgotten.
  SceneController::Instance()->setEnabled(false);
  AnalyticsManager::sentMatchEndEvent = true;
  LoadScene("Third", [] {});
  Step(2);
  EXPECT_EQ(told.size(), 2u);
  EXPECT_TRUE(AnalyticsManager::sentMatchEndEvent);
}

}  // namespace
