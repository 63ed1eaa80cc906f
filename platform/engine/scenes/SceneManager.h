#pragma once
// Scenes by name. A load takes effect at the end of the current frame: the old scene goes (except objects
// kept across loads), the new one is built, Awake/OnEnable run, sceneLoaded fires, Start follows next frame.
//
// A background load (LoadSceneAsync) takes EngineConfig::sceneLoadFrames frame ends: its progress rises in
// even steps to 0.9, and at the frame end it reaches 0.9 the scene is activated as above (progress 1, isDone),
// unless allowSceneActivation is off: then it holds at 0.9 and activates at the first frame end that finds it
// on again. Background loads run one at a time, in the order asked; a held one keeps the later ones waiting.
// A plain load (LoadScene) wins over every background load not activated yet: those end dropped (isDone and
// dropped, progress where it stood) and their scenes are never built. Loads asked while a scene is being
// built take effect at the next frame's end. An unregistered scene logs an error and never loads.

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
    bool background = false;
    int framesLoaded = 0;
  };
  static void ProcessPendingLoads(std::vector<Pending>& pending);

 private:
  // Queues a load of a registered scene (null, with an error logged, for any other name).
  static std::shared_ptr<AsyncOperation> Queue(const std::string& name, bool background);
};

}  // namespace engine
