/*
 * Reads a scene's JSON file once, on construction, and serves its sections, with an empty object
 * standing in for a section that is absent or not an object.
 */
#include "scenes/SceneData.h"

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonFile.h"

namespace scenes {

namespace {
const nlohmann::json kNoValues = nlohmann::json::object();
}

SceneData::SceneData(const std::string& sceneName) {
  const auto file = engine::Application::contentPath() / "scenes" / (sceneName + ".json");
  auto json = engine::JsonFile::Read(file);
  if (!json || !json->is_object()) {
    engine::Debug::LogError("Scene data of " + sceneName + " is missing or not a JSON object: " + file.string());
    return;
  }
  data_ = std::move(*json);
}

// The reference points into this object or to the shared kNoValues, so it must not outlive the
// SceneData.
const nlohmann::json& SceneData::Section(const std::string& component) const {
  auto found = data_.find(component);
  return found != data_.end() && found->is_object() ? *found : kNoValues;
}

}  // namespace scenes
