#pragma once
// The scene switcher: one component on an object kept across scene loads; child 0 of that object is the
// transition screen. Every load the game asks for goes through it:
//   - loads are held until the content loader has reported success; only the last held name counts;
//   - a switch can be covered by the transition screen (its arrival clip ends in OnTransitionArrivalFinished,
//     which starts the load; the loaded destination plays "Departing", whose end hides the screen again);
//   - a switch can pass through "LoadingScene", which loads the destination in the background and shows the
//     progress (LoadSceneAsync runs on the loading scene's component);
//   - every scene the engine reports loaded is told to OnSceneLoadedCallback's listeners by name, and lets the
//     next match send its match-end event again.
//
//   SceneController::Instance()->LoadSceneWithTransitionAndLoadingScene("HomeScene");
//   auto told = SceneController::OnSceneLoadedCallback.Subscribe([](const std::string& scene) { ... });

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/scenes/AsyncOperation.h"
#include "platform/engine/time/Routine.h"

class SceneController : public engine::Behaviour {
 public:
  using SceneLoadedDelegate = engine::Event<const std::string&>;

  static constexpr const char* kSplashScene = "__SplashScene";
  static constexpr const char* kTutorialScene = "City1Tutorial";
  static constexpr const char* kHomeScene = "HomeScene";
  static constexpr const char* kLoadingScene = "LoadingScene";
  static constexpr float delayDepartingAnimInSeconds = 0.12f;
  static const int DEPARTING_HASH;

  // Told the name of every scene loaded while a switcher is enabled.
  static SceneLoadedDelegate OnSceneLoadedCallback;

  // The live switcher (found among the loaded objects on first use, forgotten when it is disabled); null when
  // there is none.
  static SceneController* Instance();
  // The live switcher's transition screen is up (from a transition request until its departure ends).
  static bool TransitionScreenShown();

  // The remembered destination: set by held loads and by the transition and loading-scene requests.
  const std::string& sceneNameToLoad() const { return sceneNameToLoad_; }
  bool loadingSceneEnabled() const { return loadingSceneEnabled_; }
  bool transitionEnabled() const { return transitionEnabled_; }
  bool customizationInitFinished() const { return customizationInitFinished_; }
  engine::GameObject* transitionCanvas() const { return transitionCanvas_.get(); }
  engine::anim::Animator* transitionAnimator() const { return transitionAnimator_.get(); }

  // Loads the scene as the only scene once the content loader has succeeded; before that only remembers it.
  void LoadScene(const std::string& sceneName);
  // Shows the transition screen; the load starts when its arrival clip ends.
  void LoadSceneWithTransition(const std::string& sceneName);
  // As LoadSceneWithTransition, passing through the loading scene (the match flow's way).
  void LoadSceneWithTransitionAndLoadingScene(const std::string& sceneName);
  // Through the loading scene without the transition screen.
  void LoadSceneAfterLoadingScene(const std::string& sceneName);

  // The content loader's answer.
  void CustomizationInitFinished(bool result);

  // The background load of the remembered destination; the loading scene runs it on its own component.
  engine::Routine LoadSceneAsync();
  // The running background load's progress from 0 to 1; 1 when none runs.
  float GetAsyncLoadingProgress() const;

  // The transition screen's animation events (through TransitionAnimEvents).
  void OnTransitionArrivalFinished();
  void OnTransitionDepartingFinished();
  void SetTransitionAnimator(engine::anim::Animator* animator);
  // Plays "Departing" and ends the transition; started by name after a tournament match's city loaded.
  void PlayDepartingAnimAfterDelay();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  void OnSceneLoaded(const std::string& sceneName);
  void ShowTransitionScreen();

  static engine::Ref<SceneController> instance;
  engine::Subscription sceneLoaded_;
  std::string sceneNameToLoad_;
  bool loadingSceneEnabled_ = false;
  bool transitionEnabled_ = false;
  bool customizationInitFinished_ = false;
  engine::Ref<engine::GameObject> transitionCanvas_;
  engine::Ref<engine::anim::Animator> transitionAnimator_;
  std::shared_ptr<engine::AsyncOperation> asyncOperation_;
};
