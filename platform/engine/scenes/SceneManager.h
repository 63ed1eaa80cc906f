#pragma once
// Scenes by name. A load takes effect at the end of the current frame: the old scene goes (except objects
// kept across loads), the new one is built, Awake/OnEnable run, sceneLoaded fires, Start follows next frame.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scenes/AsyncOperation.h"
#include "platform/engine/Event.h"

namespace engine {

class Scene;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static std::vector<std::string> SceneNames();

  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static Scene& GetActiveScene();
  static const std::string& activeSceneName();

  // Raised with the scene's name after its objects got Awake/OnEnable and before their Start.
  static Event<const std::string&> sceneLoaded;

  // Engine side: performs due loads at the end of a frame.
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
  };
  static void ProcessPendingLoads(std::vector<Pending>& pending);
};

}  // namespace engine
