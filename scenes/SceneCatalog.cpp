#include "scenes/SceneCatalog.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "scenes/CourtStage.h"
#include "scenes/IntroScene.h"

namespace scenes {

void RegisterAll() {
  engine::SceneManager::RegisterScene(kIntroScene, BuildIntroScene);
  engine::Template::Register(engine::Template(kCourtHoopTemplate, BuildCourtHoop));
}

}  // namespace scenes
