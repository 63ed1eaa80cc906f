/*
 * Connects the game's links and reports, then gives the engine a builder for each scene and
 * template name. Builders are handed over as functions, so a scene's objects are made when it is
 * loaded and not during registration. A scene or template added to the game needs its entry here
 * before it can be loaded by name.
 */
#include "scenes/SceneCatalog.h"

#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/objects/Template.h"
#include "scenes/CountdownWiring.h"
#include "scenes/FlowScenes.h"
#include "scenes/HomeScene.h"
#include "scenes/IntroScene.h"
#include "scenes/ItemsLinksWiring.h"
#include "scenes/NotificationsWiring.h"
#include "scenes/ReportSectionsWiring.h"
#include "scenes/match/City1New.h"
#include "scenes/match/City1Tutorial.h"
#include "scenes/match/CourtStage.h"
#include "scenes/match/MatchCharacter.h"
#include "scenes/match/MatchLinksWiring.h"
#include "scenes/match/MatchStage.h"
#include "shell/scenes/SceneController.h"

namespace scenes {

void RegisterAll() {
  WireMatchLinks();
  WireItemsLinks();
  WireReportSections();
  WireNotificationsReport();
  WireCountdownReport();
  WireSplash();
  engine::SceneManager::RegisterScene(kIntroScene, BuildIntroScene);
  // Scenes that SceneController names are registered under its own constants, so the name used for
  // loading and the one registered cannot drift apart.
  engine::SceneManager::RegisterScene(SceneController::kSplashScene, BuildSplashScene);
  engine::SceneManager::RegisterScene(SceneController::kLoadingScene, BuildLoadingScene);
  engine::SceneManager::RegisterScene(SceneController::kHomeScene, BuildHomeScene);
  engine::SceneManager::RegisterScene(SceneController::kTutorialScene, BuildCity1Tutorial);
  engine::SceneManager::RegisterScene(kOptimizationTestScene, BuildOptimizationTestScene);
  engine::SceneManager::RegisterScene(kCity1NewScene, BuildCity1New);
  engine::Template::Register(engine::Template(kCourtHoopTemplate, BuildCourtHoop));
  engine::Template::Register(engine::Template(kVsPlayerSceneTemplate, BuildVsPlayerScene));
  engine::Template::Register(engine::Template(kVsPlayerSceneAroundTheWorldTemplate, BuildVsPlayerSceneAroundTheWorld));
  // The lambda gives the template a function that takes the parent alone.
  engine::Template::Register(
      engine::Template(kMatchCharacterTemplate, [](engine::Transform* parent) { return BuildMatchCharacter(parent); }));
}

}  // namespace scenes
