#include "scenes/SceneCatalog.h"

#include "platform/engine/SceneManager.h"

namespace scenes {

void RegisterAll() {
  // The first scene of every run. It holds the start-up components once the foundation is in place.
  engine::SceneManager::RegisterScene(kIntroScene, [] {});
}

}  // namespace scenes
