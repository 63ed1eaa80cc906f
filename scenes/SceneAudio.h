#pragma once
// Audio sources as the scene builders add them: a clip by name from the clip list, looping or not, at a volume;
// and the menu scenes' sound manager.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
namespace audio {
class AudioSource;
}
}  // namespace engine

namespace scenes {

// An empty clip name leaves the source without a clip.
engine::audio::AudioSource* AddAudioSource(engine::GameObject* object, const std::string& clip, bool loop, float volume);

// The menu sounds of a menu scene ("SoundManagerUniversal": one source per sound of the sound list, in its
// order; the music on child 0 and the planet-change sound on child 1). Values: {"music": {"clip", "loop",
// "volume"}, "changePlanetClip", "loopingSounds": [names]}.
void BuildMenuAudio(const nlohmann::json& values);

}  // namespace scenes
