#include "platform/audio/AudioComponentTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace engine::audio {

void RegisterComponentTypes() {
  ComponentRegistry::Register(
      "AudioSource",
      [](GameObject& object, const nlohmann::json& fields, ObjectTreeContext&) -> Component* {
        auto* source = object.AddComponent<AudioSource>();
        if (fields.contains("clip")) source->setClip(AudioClip::Load(fields["clip"].get<std::string>()));
        source->setVolume(fields.value("volume", 1.f));
        source->setPitch(fields.value("pitch", 1.f));
        source->setLoop(fields.value("loop", false));
        source->setMute(fields.value("mute", false));
        return source;
      },
      [](const Component& component) -> nlohmann::json {
        const auto* source = dynamic_cast<const AudioSource*>(&component);
        if (!source) return nullptr;
        nlohmann::json fields = {{"volume", source->volume()}, {"pitch", source->pitch()}, {"loop", source->loop()},
                                 {"mute", source->mute()}};
        if (source->clip()) fields["clip"] = source->clip()->name();
        return fields;
      });
}

}  // namespace engine::audio
