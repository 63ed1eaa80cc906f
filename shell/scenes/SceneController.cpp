#include "shell/scenes/SceneController.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/scenes/SceneManager.h"

SceneController::SceneLoadedDelegate SceneController::OnSceneLoadedCallback;
engine::Ref<SceneController> SceneController::instance;

namespace {
const bool registered = engine::ProcessState::RegisterReset("SceneController", [] {
  SceneController::OnSceneLoadedCallback.Clear();
});
}  // namespace

SceneController* SceneController::Instance() {
  if (SceneController* stored = instance.get()) return stored;
  if (!engine::Engine::TryCurrent()) return nullptr;
  instance = engine::FindObjectOfType<SceneController>();
  return instance.get();
}

void SceneController::OnEnable() {
  sceneLoaded_ = engine::SceneManager::sceneLoaded.Subscribe([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void SceneController::OnDisable() {
  sceneLoaded_ = {};
  instance = nullptr;
}

void SceneController::OnSceneLoaded(const std::string& sceneName) {
  if (OnSceneLoadedCallback.HasListeners()) OnSceneLoadedCallback.Raise(sceneName);
  Zorvatti::Analytics::AnalyticsManager::sentMatchEndEvent = false;
}
