#include "platform/engine/scenes/SceneManager.h"

#include <mutex>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scenes/Scene.h"

namespace engine {

Event<const std::string&> SceneManager::sceneLoaded;

namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
  static std::map<std::string, SceneManager::Builder> registry;
  return registry;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  for (const auto& entry : Registry()) names.push_back(entry.first);
  return names;
}

void SceneManager::LoadScene(const std::string& name) { LoadSceneAsync(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name +
                    "' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
                    "has not been loaded.");
    return operation;
  }
  Engine::Current().pendingSceneLoads().push_back({name, operation});
  return operation;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().world().activeScene(); }

const std::string& SceneManager::activeSceneName() { return GetActiveScene().name(); }

void SceneManager::ProcessPendingLoads(std::vector<Pending>& pending) {
  if (pending.empty()) return;
  // Loads asked for while a scene is built wait for the next frame's end.
  auto due = std::move(pending);
  pending.clear();
  for (auto& load : due) {
    if (!load.operation->allowSceneActivation()) {
      load.operation->SetProgress(0.9f);
      pending.push_back(std::move(load));
      continue;
    }
    auto builder = Registry().at(load.name);
    Engine::Current().world().SwitchScene(load.name, builder);
    sceneLoaded.Raise(load.name);
    load.operation->Complete();
  }
}

}  // namespace engine
