/*
 * Chains three steps to leave the intro: Start triggers the connectivity check and listens for its
 * success, HasInternet arms a timer, and WaitForLoad makes the switch. Until a success arrives the
 * scene stays where it is.
 */
#include "shell/scenes/IntroScene.h"

#include "foundation/connection/QuorvaneConnectionCheck.h"
#include "platform/engine/Screen.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/scenes/SceneManager.h"
#include "shell/scenes/SceneController.h"

namespace {
constexpr const char* kWaitForLoad = "WaitForLoad";
using Quorvane::ConnectionCheck::QuorvaneConnectionCheck;
}  // namespace

void IntroScene::Awake() {
  engine::Screen::setSleepTimeout(engine::Screen::NeverSleep);
  DeclareMessage(kWaitForLoad, &IntroScene::WaitForLoad);
}

void IntroScene::Start() {
  if (QuorvaneConnectionCheck* check = QuorvaneConnectionCheck::Instance())
    check->CheckConnection();
  else
    engine::Debug::LogError("IntroScene: no connection check; the splash scene waits for one");
  internet_ = QuorvaneConnectionCheck::InternetConnectionResolutionSuccess.Subscribe([this] { HasInternet(); });
}

void IntroScene::HasInternet() {
  internet_ = {};
  // Cancelling before scheduling leaves one pending load at most, so a repeated call restarts the
  // half-second wait.
  CancelInvoke(kWaitForLoad);
  Invoke(kWaitForLoad, kWaitForLoadSeconds);
}

// Straight through the engine: the switcher holds its loads until the content has loaded.
void IntroScene::WaitForLoad() { engine::SceneManager::LoadScene(SceneController::kSplashScene); }
