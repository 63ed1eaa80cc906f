/*
 * Builds three simple scenes and hooks the splash up to the stored tutorial progress. Each Build
 * function creates its own canvas through Screen, puts its labels and bars on it, then adds the
 * scene's component to a separate object and hands it the widgets or the hook it works with.
 * WireSplash only installs a callback: the checkpoint is read when that callback is called, so the
 * wiring has to come first.
 */
#include "scenes/FlowScenes.h"

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/FpsMonitor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/ItemsStartup.h"
#include "scenes/UiBuilder.h"
#include "shell/scenes/LoadingScene.h"
#include "shell/scenes/OptimizationTest.h"
#include "shell/scenes/SplashScene.h"
#include "tutorial/TutorialController.h"

namespace scenes {

namespace {

engine::Transform* Screen() { return engine::ui::UiObjects::CreateCanvas("Canvas", 10)->transform(); }

}  // namespace

void WireSplash() {
  // The splash reads the stored checkpoint into the tutorial, which the rest of the run goes by.
  SplashScene::loadTutorialCheckpoint = [] {
    // With nothing stored under the key, the default 0 becomes both the tutorial's checkpoint and
    // the hook's result, so the two agree.
    const int stored = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::GetInt(TutorialController::kCheckpointKey, 0);
    TutorialController::tutorialCheckpoint = static_cast<TutorialCheckpoint>(stored);
    return stored;
  };
}

void BuildSplashScene() {
  Label("Title", Screen(), "RACKSHOT", {0.f, 0.45f}, {1.f, 0.6f});
  auto* splash = engine::GameObject::Create("SplashScene")->AddComponent<SplashScene>();
  splash->contentLoaded = &ItemsContentLoaded;
}

void BuildLoadingScene() {
  engine::Transform* canvas = Screen();
  Label("Title", canvas, "Loading", {0.f, 0.5f}, {1.f, 0.6f});
  auto* loading = engine::GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
  loading->loadingBar = FilledPicture("LoadingBar", canvas, {0.2f, 0.4f}, {0.8f, 0.45f}, 0.f);
}

void BuildOptimizationTestScene() {
  engine::Transform* canvas = Screen();
  auto* benchmark = engine::GameObject::Create("OptimizationTest")->AddComponent<OptimizationTest>();
  engine::GameObject* monitor = engine::GameObject::Create("FpsMonitor");
  monitor->AddComponent<engine::FpsMonitor>();
  benchmark->fpsMonitor = monitor;
  // The three widgets are stacked without overlap: the bar from 0.4 to 0.45 of the height, the
  // frame rate from 0.47 to 0.53 and the result from 0.55 to 0.65.
  benchmark->progressBar = FilledPicture("Progress", canvas, {0.2f, 0.4f}, {0.8f, 0.45f}, 0.f);
  benchmark->resultText = Label("Result", canvas, "Quality: ", {0.f, 0.55f}, {1.f, 0.65f});
  benchmark->currentFPS = Label("FPS", canvas, "", {0.f, 0.47f}, {1.f, 0.53f});
}

}  // namespace scenes
