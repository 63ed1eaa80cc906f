/*
 * Start hands the switcher's load routine to this component, and Update separately polls the same
 * switcher for the fraction to draw.
 */
#include "shell/scenes/LoadingScene.h"

#include "platform/engine/runtime/Debug.h"
#include "shell/scenes/SceneController.h"

void LoadingScene::Start() {
  SceneController* switcher = SceneController::Instance();
  if (!switcher) {
    engine::Debug::LogError("LoadingScene: no scene switcher; nothing to load");
    return;
  }
  loadingRoutine = StartCoroutine(switcher->LoadSceneAsync());
}

void LoadingScene::Update() {
  if (!loadingBar) return;
  const SceneController* switcher = SceneController::Instance();
  // Without a switcher the bar reads full.
  loadingBar->setFillAmount(switcher ? switcher->GetAsyncLoadingProgress() : 1.f);
}

void LoadingScene::OnDisable() { loadingRoutine = {}; }
