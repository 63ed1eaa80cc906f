/*
 * Keeps a duplicate-free list of references that turn null when their source is gone; each frame
 * it drops those, then hands the rest the same time step.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/time/Time.h"

namespace engine::audio {

void AudioSystem::Register(AudioSource* source) {
  for (const auto& known : sources_)
    if (known.get() == source) return;
  sources_.emplace_back(source);
}

void AudioSystem::SampleInput() {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) { return !s; }),
                 sources_.end());
  // Returning after the clean-up keeps positions and delays frozen while dead references still go.
  if (AudioListener::pause()) return;
  const double dt = Time::state().unscaledDeltaTime;
  for (const auto& source : sources_)
    if (AudioSource* s = source.get(); s && !s->isBeingDestroyed()) s->Advance(dt);
}

}  // namespace engine::audio
