#include "scenes/match/MatchAudio.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match/audio/SoundManagerGameplay.h"
#include "match/audio/SoundsGameplay.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/text/JsonFile.h"
#include "platform/engine/objects/Transform.h"
#include "scenes/SceneAudio.h"

namespace scenes {

namespace {

constexpr const char* kContent = "MatchAudio";

nlohmann::json ReadContent() {
  const auto file = engine::Application::contentPath() / "match" / (std::string(kContent) + ".json");
  auto json = engine::JsonFile::Read(file);
  if (!json || !json->is_object()) {
    engine::Debug::LogError(std::string(kContent) + ": missing or not a JSON object: " + file.string());
    return nlohmann::json::object();
  }
  return std::move(*json);
}

const nlohmann::json& Member(const nlohmann::json& values, const char* name, nlohmann::json::value_t type) {
  static const nlohmann::json kNone;
  auto found = values.find(name);
  if (found == values.end()) return kNone;
  if (found->type() != type) {
    engine::Debug::LogError(std::string(kContent) + ": \"" + name + "\" has the wrong type: " + found->dump());
    return kNone;
  }
  return *found;
}

template <class T>
T Value(const nlohmann::json& values, const char* name, T fallback) {
  auto found = values.find(name);
  if (found == values.end()) return fallback;
  try {
    return found->get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::Debug::LogError(std::string(kContent) + ": \"" + name + "\" has the wrong type: " + found->dump());
    return fallback;
  }
}

// The clip names by sound; a sound the content leaves out (or names with something other than a text) has "".
std::vector<std::string> SourceClips(const nlohmann::json& values) {
  std::vector<std::string> clips(static_cast<std::size_t>(kSoundsGameplayCount));
  const nlohmann::json& list = Member(values, "sources", nlohmann::json::value_t::array);
  if (list.size() != clips.size())
    engine::Debug::LogError(std::string(kContent) + ": \"sources\" names " + std::to_string(list.size()) +
                            " clips for " + std::to_string(kSoundsGameplayCount) + " sounds");
  for (std::size_t i = 0; i < clips.size() && i < list.size(); ++i) {
    if (list[i].is_string())
      clips[i] = list[i].get<std::string>();
    else
      engine::Debug::LogError(std::string(kContent) + ": the clip of sound " + std::to_string(i) +
                              " is not a text: " + list[i].dump());
  }
  return clips;
}

}  // namespace

SoundManagerGameplay* BuildMatchAudio(engine::Transform* parent) {
  const nlohmann::json values = ReadContent();

  // The music first: the manager looks it up by name when it wakes up.
  const nlohmann::json& music = Member(values, "music", nlohmann::json::value_t::object);
  engine::GameObject* creator = engine::GameObject::Create(SoundManagerGameplay::kMusicObjectName, parent);
  AddAudioSource(creator, Value<std::string>(music, "clip", ""), Value<bool>(music, "loop", true),
            Value<float>(music, "volume", 1.f));

  // Built switched off so that the manager wakes up with its list in place, in a scene build or outside one.
  engine::GameObject* object = engine::GameObject::Create("SoundManagerGameplay", parent);
  object->SetActive(false);
  AddAudioSource(object, "", false, 1.f);
  std::vector<engine::Ref<engine::audio::AudioSource>> sources;
  const std::vector<std::string> clips = SourceClips(values);
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const std::string_view name = SoundsGameplayName(static_cast<SoundsGameplay>(i));
    engine::GameObject* child = engine::GameObject::Create(std::string(name), object->transform());
    sources.emplace_back(AddAudioSource(child, clips[i], false, 1.f));
  }

  auto* manager = object->AddComponent<SoundManagerGameplay>();
  // Each court has its own manager with its own sources: one kept from an earlier court would make this one
  // remove itself.
  const nlohmann::json& settings = Member(values, "SoundManagerGameplay", nlohmann::json::value_t::object);
  manager->dontDestroy = Value<bool>(settings, "dontDestroy", false);
  manager->audioSourceList = std::move(sources);
  object->SetActive(true);
  return manager;
}

}  // namespace scenes
