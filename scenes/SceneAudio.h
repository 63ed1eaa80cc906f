#pragma once
// Audio sources as the scene builders add them: a clip by name from the clip list, looping or not, at a volume.

#include <string>

namespace engine {
class GameObject;
namespace audio {
class AudioSource;
}
}  // namespace engine

namespace scenes {

// An empty clip name leaves the source without a clip.
engine::audio::AudioSource* AddAudioSource(engine::GameObject* object, const std::string& clip, bool loop, float volume);

}  // namespace scenes
