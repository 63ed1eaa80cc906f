#pragma once
// The authored values of a scene: content/scenes/<scene>.json, an object keyed by component type, plus "assets"
// (the data assets the scene refers to, as lists of names by asset type).
//
//   SceneData intro("IntroScene");
//   remote->defaultIntValues = ...intro.Section("QuorvaneGamesCloudRemoteConfig")["defaultIntValues"]...

#include <string>

#include <nlohmann/json.hpp>

namespace scenes {

class SceneData {
 public:
  // A missing or unreadable file gives no values, with an error line.
  explicit SceneData(const std::string& sceneName);

  // The component's values; an empty object when the scene sets none.
  const nlohmann::json& Section(const std::string& component) const;

 private:
  nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace scenes
