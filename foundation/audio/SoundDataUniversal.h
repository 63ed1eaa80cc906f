#pragma once
// The menus' interface sound clips, in SoundsUniversal order: what the scenes give the menu sound manager's
// audio sources. The game itself never reads it; the scene set-up does.
//
// Authored data (content/assets/SoundDataUniversal.json): {"sounds": ["<clip name>", ...]}, clip names from
// content/audio/clips.json. An entry that names no known clip stays empty (with an error line), so that every
// other clip keeps its index.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/DataAsset.h"

class SoundDataUniversal : public engine::DataAsset {
 public:
  std::vector<std::shared_ptr<const engine::audio::AudioClip>> sounds;

  void Load(const nlohmann::json& data) override;
};
