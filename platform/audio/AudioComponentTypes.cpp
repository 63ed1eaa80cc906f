/*
 * Binds AudioSource's fields to its getters and setters, so volume and pitch from data are clamped
 * as in code.
 */
#include "platform/audio/AudioComponentTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/ComponentFields.h"

namespace engine::audio {

void RegisterComponentTypes() {
  // An unlisted clip name makes Load return null, which leaves the source without a clip and its
  // Play without effect.
  ComponentFields<AudioSource>()
      .Asset("clip", &AudioSource::clip,
             [](AudioSource& source, const std::string& name) { source.setClip(AudioClip::Load(name)); })
      .Field("volume", &AudioSource::volume, &AudioSource::setVolume)
      .Field("pitch", &AudioSource::pitch, &AudioSource::setPitch)
      .Field("loop", &AudioSource::loop, &AudioSource::setLoop)
      .Field("mute", &AudioSource::mute, &AudioSource::setMute)
      .Register("AudioSource");
}

}  // namespace engine::audio
