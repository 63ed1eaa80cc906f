#pragma once
// The scene switcher: one component on an object kept across scene loads. While it is enabled it hears every
// scene the engine reports loaded, tells its listeners the scene's name and lets the next match send its
// match-end event again.
//
//   auto told = SceneController::OnSceneLoadedCallback.Subscribe([](const std::string& scene) { ... });
//
// The switches behind the transition screen and through the loading scene come with the menus.

#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"

class SceneController : public engine::Behaviour {
 public:
  using SceneLoadedDelegate = engine::Event<const std::string&>;

  // Told the name of every scene loaded while a switcher is enabled.
  static SceneLoadedDelegate OnSceneLoadedCallback;

  // The switcher of the loaded scenes (found on first use, forgotten when it is disabled); null when none.
  static SceneController* Instance();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(const std::string& sceneName);

  static engine::Ref<SceneController> instance;
  engine::Subscription sceneLoaded_;
};
