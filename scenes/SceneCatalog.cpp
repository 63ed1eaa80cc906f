#include "scenes/SceneCatalog.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "scenes/City1New.h"
#include "scenes/CourtStage.h"
#include "scenes/IntroScene.h"
#include "scenes/MatchCharacter.h"
#include "scenes/MatchLinksWiring.h"
#include "scenes/MatchStage.h"
#include "scenes/ReportSectionsWiring.h"

namespace scenes {

void RegisterAll() {
  WireMatchLinks();
  WireReportSections();
  engine::SceneManager::RegisterScene(kIntroScene, BuildIntroScene);
  engine::SceneManager::RegisterScene(kCity1NewScene, BuildCity1New);
  engine::Template::Register(engine::Template(kCourtHoopTemplate, BuildCourtHoop));
  engine::Template::Register(engine::Template(kVsPlayerSceneTemplate, BuildVsPlayerScene));
  engine::Template::Register(engine::Template(kVsPlayerSceneAroundTheWorldTemplate, BuildVsPlayerSceneAroundTheWorld));
  engine::Template::Register(engine::Template(kMatchCharacterTemplate, BuildMatchCharacter));
}

}  // namespace scenes
