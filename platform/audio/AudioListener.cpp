/*
 * Keeps the listener's pause switch and master volume in static members and registers their reset
 * during static initialisation.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime/ProcessState.h"

namespace engine::audio {

bool AudioListener::pause_ = false;
float AudioListener::volume_ = 1.f;

namespace {
const bool registered = ProcessState::RegisterReset("engine::audio::AudioListener", [] { AudioListener::Reset(); });
}  // namespace

// A non-finite value gives full volume, whereas AudioSource::setVolume turns it into 0.
void AudioListener::setVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f; }

void AudioListener::Reset() {
  (void)registered;
  pause_ = false;
  volume_ = 1.f;
}

}  // namespace engine::audio
