#include "scenes/SceneAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"

namespace scenes {

engine::audio::AudioSource* AddAudioSource(engine::GameObject* object, const std::string& clip, bool loop, float volume) {
  auto* source = object->AddComponent<engine::audio::AudioSource>();
  if (!clip.empty()) source->setClip(engine::audio::AudioClip::Load(clip));
  source->setLoop(loop);
  source->setVolume(volume);
  return source;
}

}  // namespace scenes
