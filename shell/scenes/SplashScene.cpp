#include "shell/scenes/SplashScene.h"

#include <memory>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/loader/SetUpDataResolver.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "shell/scenes/SceneController.h"

namespace {

constexpr const char* kCheckpointKey = "TutorialCheckpoint";
// The checkpoints of the tutorial court: before the tutorial match was finished, and right after the pick.
constexpr int kGameplayFinished = 2;
constexpr int kPlayerSelected = 7;

int StoredCheckpoint() { return QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::GetInt(kCheckpointKey, 0); }

}  // namespace

engine::Link<int()> SplashScene::loadTutorialCheckpoint{StoredCheckpoint};

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("SplashScene", [] { SplashScene::loadTutorialCheckpoint = std::function<int()>{}; });
}  // namespace

std::string SplashScene::FirstSceneFor(int checkpoint) {
  return checkpoint < kGameplayFinished || checkpoint == kPlayerSelected ? SceneController::kTutorialScene
                                                                         : SceneController::kHomeScene;
}

void SplashScene::Start() { StartCoroutine(StartRoutine()); }

engine::Routine SplashScene::StartRoutine() {
  co_await engine::WaitForSeconds{kStartDelaySeconds};
  const int checkpoint = loadTutorialCheckpoint();
  StartLoader();
  if (SceneController* switcher = SceneController::Instance())
    switcher->LoadScene(FirstSceneFor(checkpoint));
  else
    engine::Debug::LogError("SplashScene: no scene switcher; the first scene cannot be asked for");
}

void SplashScene::StartLoader() {
  SetUpDataResolver* loader = SetUpDataResolver::Instance();
  if (!loader) {
    engine::Debug::LogError("SplashScene: no content loader; the first scene stays held");
    return;
  }
  // The answer may come after this scene is gone: the content and the switcher still hear it.
  loader->InitializeCustomization([splash = engine::Ref<SplashScene>(this), contentLoaded = contentLoaded](bool result) {
    auto tell = [splash, result, told = std::make_shared<bool>(false)] {
      if (*told) return;
      *told = true;
      if (SceneController* switcher = SceneController::Instance()) switcher->CustomizationInitFinished(result);
      // A failed start-up is tried again while the splash shows; the switcher keeps the scene it holds.
      if (!result && splash) splash->Invoke("StartLoader", splash->retrySeconds, [splash] {
        if (splash) splash->StartLoader();
      });
    };
    if (contentLoaded)
      contentLoaded(result, tell);
    else
      tell();
  });
}
