#include "scenes/SceneCatalog.h"

#include "platform/engine/SceneManager.h"
#include "scenes/IntroScene.h"

namespace scenes {

void RegisterAll() { engine::SceneManager::RegisterScene(kIntroScene, BuildIntroScene); }

}  // namespace scenes
