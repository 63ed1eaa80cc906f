/*
 * Rebuilds the clip list from the asset's JSON, one slot per list entry.
 */
#include "foundation/audio/SoundDataUniversal.h"

#include <string>

#include "platform/engine/runtime/Debug.h"

void SoundDataUniversal::Load(const nlohmann::json& data) {
  sounds.clear();
  if (!data.is_object() || !data.contains("sounds")) return;
  const nlohmann::json& list = data["sounds"];
  if (!list.is_array()) {
    engine::Debug::LogError("Asset '" + name() + "': \"sounds\" is not a list of clip names");
    return;
  }
  for (const nlohmann::json& entry : list) {
    if (!entry.is_string()) {
      engine::Debug::LogError("Asset '" + name() + "': sound " + std::to_string(sounds.size()) +
                              " is not a clip name");
      // The empty slot keeps later indexes right: in ["a", 5, "b"] the error names sound 1 and "b"
      // still lands at index 2.
      sounds.emplace_back();
      continue;
    }
    sounds.push_back(engine::audio::AudioClip::Load(entry.get<std::string>()));
  }
}
