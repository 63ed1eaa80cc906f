/*
 * Creates audio sources for the scene builders and assembles a menu scene's sound manager from
 * JSON values. One source is made for each entry of the sound list, then music and the
 * planet-change sound get child objects of their own, and finally the manager receives the source
 * list and the music source.
 */
#include "scenes/SceneAudio.h"

#include <algorithm>
#include <vector>

#include "foundation/audio/SoundDataUniversal.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"

namespace scenes {

engine::audio::AudioSource* AddAudioSource(engine::GameObject* object, const std::string& clip, bool loop, float volume) {
  auto* source = object->AddComponent<engine::audio::AudioSource>();
  if (!clip.empty()) source->setClip(engine::audio::AudioClip::Load(clip));
  source->setLoop(loop);
  source->setVolume(volume);
  return source;
}

void BuildMenuAudio(const nlohmann::json& values) {
  engine::GameObject* object = engine::GameObject::Create("SoundManagerUniversal");
  const nlohmann::json music = values.value("music", nlohmann::json::object());
  std::vector<std::string> looping;
  // Entries that are not strings are skipped, since get would throw on them.
  for (const auto& name : values.value("loopingSounds", nlohmann::json::array()))
    if (name.is_string()) looping.push_back(name.get<std::string>());

  std::vector<engine::Ref<engine::audio::AudioSource>> sources;
  if (auto* data = engine::Assets::Get<SoundDataUniversal>("SoundDataUniversal")) {
    for (const auto& clip : data->sounds) {
      // A null clip still gets a source, without a clip, so the indices stay in step with the
      // sound list: A, null, B gives three sources with B at index 2.
      const std::string name = clip ? clip->name() : std::string();
      const bool loop = std::find(looping.begin(), looping.end(), name) != looping.end();
      sources.emplace_back(AddAudioSource(object, name, loop, 1.f));
    }
  }
  // Parented before ChangePlanet, which makes it child 0; swapping the two blocks would swap their
  // indices.
  engine::GameObject* musicObject = engine::GameObject::Create("Music");
  musicObject->transform()->SetParent(object->transform());
  // Where the values are silent, the music loops at volume 1.
  auto* musicSource = AddAudioSource(musicObject, music.value("clip", std::string()), music.value("loop", true),
                                music.value("volume", 1.f));
  engine::GameObject* planet = engine::GameObject::Create("ChangePlanet");
  planet->transform()->SetParent(object->transform());
  AddAudioSource(planet, values.value("changePlanetClip", std::string()), false, 1.f);

  // Each menu scene has its own manager with its own music and switches: one kept from an earlier scene would
  // make the next scene's manager remove itself and leave that scene's switches bound to nothing.
  auto* manager = object->AddComponent<SoundManagerUniversal>();
  manager->dontDestroy = false;
  manager->audioSourceList = std::move(sources);
  manager->music = musicSource;
}

}  // namespace scenes
