/*
 * Keeps a table of scene builders by name and turns load requests into entries of the engine's
 * pending list. Queue checks the name and appends an entry; ProcessPendingLoads later walks the
 * list at a frame's end and hands due entries to World::SwitchScene. The entry and the caller
 * share one AsyncOperation, so progress, completion or a drop set on one side is seen on the
 * other.
 */
#include "platform/engine/scenes/SceneManager.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scenes/Scene.h"

namespace engine {

Event<const std::string&> SceneManager::sceneLoaded;

namespace {
// Built on first call, so a scene registered from another file's static initialiser finds the map
// ready.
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

void SceneManager::LoadScene(const std::string& name) {
  auto operation = Queue(name, false);
  // An unregistered name returns here and leaves the background loads as they were.
  if (!operation) return;
  for (auto& load : Engine::Current().pendingSceneLoads())
    if (load.background) load.operation->Drop();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto operation = Queue(name, true);
  // Callers get a non-null operation even for an unregistered name, but that one never becomes
  // done, so check HasScene before awaiting it.
  return operation ? operation : std::make_shared<AsyncOperation>();
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(const std::string& name, bool background) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name +
                    "' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
                    "has not been loaded.");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  Engine::Current().pendingSceneLoads().push_back({name, operation, background});
  return operation;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().world().activeScene(); }

const std::string& SceneManager::activeSceneName() { return GetActiveScene().name(); }

void SceneManager::ProcessPendingLoads(std::vector<Pending>& pending) {
  // At least one step: a setting of 0 would otherwise divide by zero below.
  const int steps = std::max(1, Engine::Current().config().sceneLoadFrames);
  // Loads asked for while a scene is built land past `count` and wait for the next frame's end. Entries are
  // taken out in place: a pending load costs no allocation per frame.
  std::size_t count = pending.size();
  bool backgroundAhead = false;
  for (std::size_t i = 0; i < count;) {
    Pending& load = pending[i];
    if (load.operation->isDone()) {  // dropped by a plain load
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      --count;
      continue;
    }
    if (load.background) {
      if (backgroundAhead) {
        ++i;
        continue;
      }
      backgroundAhead = true;
      if (load.framesLoaded < steps) {
        ++load.framesLoaded;
        // With 3 steps the progress reads 0.3, 0.6 and 0.9 at successive frame ends; framesLoaded
        // then stays at 3 while activation is held.
        load.operation->SetProgress(0.9f * static_cast<float>(load.framesLoaded) / static_cast<float>(steps));
      }
      if (load.framesLoaded < steps || !load.operation->allowSceneActivation()) {
        ++i;
        continue;
      }
    }
    Pending due = std::move(load);
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    --count;
    // The builder may queue loads and drop background ones: nothing above is held across it.
    auto builder = Registry().at(due.name);
    // The builder is a copy, so it stays alive even if the running build registers the same name
    // again.
    Engine::Current().world().SwitchScene(due.name, builder);
    sceneLoaded.Raise(due.name);
    // SwitchScene logs a std::exception from the builder instead of passing it on, so the
    // operation completes even then.
    due.operation->Complete();
  }
}

}  // namespace engine
