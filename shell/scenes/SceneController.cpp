/*
 * Routes scene switches through one gate and one remembered destination. A request sets
 * sceneNameToLoad_ and its flags, then the load starts at once, after the arrival clip, or when
 * CustomizationInitFinished opens the gate. With the loading scene in between, the engine reports
 * two loads: the first clears loadingSceneEnabled_, the second starts the departure. The flags
 * must therefore be set before the load is asked for, and they are cleared as the scenes arrive.
 */
#include "shell/scenes/SceneController.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/scenes/SceneManager.h"
#include "shell/tournaments/TournamentsController.h"

SceneController::SceneLoadedDelegate SceneController::OnSceneLoadedCallback;
engine::Ref<SceneController> SceneController::instance;
const int SceneController::DEPARTING_HASH = engine::anim::Animator::StringToHash("Departing");

namespace {
constexpr const char* kPlayDepartingAnimAfterDelay = "PlayDepartingAnimAfterDelay";

const bool registered = engine::ProcessState::RegisterReset("SceneController", [] { SceneController::Reset(); });
}  // namespace

void SceneController::Reset() {
  instance = nullptr;
  OnSceneLoadedCallback.Clear();
}

SceneController* SceneController::Instance() { return engine::FindCachedObjectOfType(instance); }

bool SceneController::TransitionScreenShown() {
  // The engine is checked first, so no object search is made when none is current.
  const SceneController* switcher = engine::Engine::TryCurrent() ? Instance() : nullptr;
  return switcher && switcher->transitionCanvas_ && switcher->transitionCanvas_->activeSelf();
}

void SceneController::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  if (transform()->childCount() > 0) transitionCanvas_ = transform()->GetChild(0)->gameObject();
  DeclareMessage(kPlayDepartingAnimAfterDelay, &SceneController::PlayDepartingAnimAfterDelay);
}

void SceneController::OnEnable() {
  // One switcher for the whole run: a copy that comes with a later scene removes itself.
  if (SceneController* live = Instance(); live && live != this) {
    engine::Destroy(gameObject());
    // Leaving before the subscription keeps the copy from handling the same scene loads a second
    // time.
    return;
  }
  sceneLoaded_ = engine::SceneManager::sceneLoaded.Subscribe([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void SceneController::Start() {
  if (transitionCanvas_) transitionCanvas_->SetActive(false);
}

void SceneController::OnDisable() {
  sceneLoaded_ = {};
  // The shared cache is cleared whichever switcher is disabled; Instance looks for a live one
  // again on its next call.
  instance = nullptr;
}

void SceneController::LoadScene(const std::string& sceneName) {
  engine::Debug::Log("LoadScene " + sceneName + ": Init finished " + (customizationInitFinished_ ? "True" : "False"));
  if (customizationInitFinished_) {
    engine::SceneManager::LoadScene(sceneName);
    return;
  }
  // Held until the content is in; only the last name counts. The loading scene is only the way to the
  // remembered destination, which it must not replace.
  if (!(loadingSceneEnabled_ && sceneName == kLoadingScene)) sceneNameToLoad_ = sceneName;
}

void SceneController::LoadSceneWithTransition(const std::string& sceneName) {
  sceneNameToLoad_ = sceneName;
  transitionEnabled_ = true;
  ShowTransitionScreen();
}

// For "HomeScene" the path is: screen shown, arrival ends, "LoadingScene" loads, its component
// runs LoadSceneAsync for "HomeScene", and that second arrival plays the departure.
void SceneController::LoadSceneWithTransitionAndLoadingScene(const std::string& sceneName) {
  // Set before the transition starts, because without an animator the arrival step runs inside
  // that call and reads the flag at once.
  loadingSceneEnabled_ = true;
  LoadSceneWithTransition(sceneName);
}

void SceneController::LoadSceneAfterLoadingScene(const std::string& sceneName) {
  sceneNameToLoad_ = sceneName;
  // Must be set before LoadScene: while loads are held, this flag is what stops "LoadingScene"
  // from overwriting the destination stored just above.
  loadingSceneEnabled_ = true;
  LoadScene(kLoadingScene);
}

void SceneController::CustomizationInitFinished(bool result) {
  engine::Debug::Log("INIT FINISHED to load: " + sceneNameToLoad_);
  // Stored before the held load is released below, since LoadScene tests it. A failure closes the
  // gate again, and the remembered name survives for a later success.
  customizationInitFinished_ = result;
  if (!result) {
    engine::Debug::LogError("CustomizationInitFinished Failed");
    if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance())
      analytics->LogEvent("qv_loading_fail", false);
    return;
  }
  if (!sceneNameToLoad_.empty()) LoadScene(loadingSceneEnabled_ ? std::string(kLoadingScene) : sceneNameToLoad_);
}

engine::Routine SceneController::LoadSceneAsync() {
  co_await engine::NextFrame{};
  // Kept in a member rather than in the routine so that GetAsyncLoadingProgress can poll it from
  // outside.
  asyncOperation_ = engine::SceneManager::LoadSceneAsync(sceneNameToLoad_);
  while (asyncOperation_ && !asyncOperation_->isDone()) co_await engine::NextFrame{};
  asyncOperation_.reset();
}

float SceneController::GetAsyncLoadingProgress() const {
  // The load's own host goes with the old scene before the routine can drop a finished operation.
  return asyncOperation_ && !asyncOperation_->isDone() ? asyncOperation_->progress() : 1.f;
}

// If the arrival ends while loads are still held, LoadScene starts nothing; the destination stays
// remembered and CustomizationInitFinished makes the same choice of scene later.
void SceneController::OnTransitionArrivalFinished() {
  if (sceneNameToLoad_.empty()) return;
  LoadScene(loadingSceneEnabled_ ? std::string(kLoadingScene) : sceneNameToLoad_);
}

void SceneController::OnTransitionDepartingFinished() {
  if (transitionCanvas_) transitionCanvas_->SetActive(false);
}

void SceneController::SetTransitionAnimator(engine::anim::Animator* animator) { transitionAnimator_ = animator; }

void SceneController::PlayDepartingAnimAfterDelay() {
  // Cleared here so that scenes loaded later without a transition play no departure.
  transitionEnabled_ = false;
  if (engine::anim::Animator* animator = transitionAnimator_.get()) {
    animator->Play(DEPARTING_HASH);
    return;
  }
  // Without an animator no departing clip ends the transition: the screen goes at once.
  OnTransitionDepartingFinished();
}

void SceneController::ShowTransitionScreen() {
  if (transitionCanvas_) transitionCanvas_->SetActive(true);
  // Without an animator no arrival clip would ever end: the switch goes on at once.
  if (!transitionAnimator_) OnTransitionArrivalFinished();
}

void SceneController::OnSceneLoaded(const std::string& sceneName) {
  if (loadingSceneEnabled_) {
    loadingSceneEnabled_ = false;  // the loading scene arrived; the destination plays the departure
  } else if (transitionEnabled_) {
    if (QuorvaneGames::Tournaments::TournamentsController::tournamentMatchStarted)
      Invoke(kPlayDepartingAnimAfterDelay, delayDepartingAnimInSeconds);
    else
      PlayDepartingAnimAfterDelay();
  }
  // Raised after the flags above are settled, so a listener that asks for another switch does not
  // have its new flags cleared by this arrival.
  if (OnSceneLoadedCallback.HasListeners()) OnSceneLoadedCallback.Raise(sceneName);
  Zorvatti::Analytics::AnalyticsManager::sentMatchEndEvent = false;
}
