/*
 * Plays sounds as running clocks. The main clip has one clock, which a new Play restarts, and each
 * one-shot has its own in a list; all share the pitch and the pause flag. A sound is recorded when
 * it starts, and Advance moves the clocks and drops sounds that have reached their length.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioPlayRecorder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

namespace engine::audio {

void AudioSource::Awake() {
  if (gameObject()) (void)KeptName(gameObject()->name());  // as the record of its plays names it
  if (Engine* engine = Engine::TryCurrent()) engine->EnsureSystem<AudioSystem>().Register(this);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

void AudioSource::setVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f; }

void AudioSource::setPitch(float pitch) { pitch_ = std::isfinite(pitch) ? std::clamp(pitch, -3.f, 3.f) : 1.f; }

void AudioSource::Record(const AudioClip& clip, float volume, bool oneShot, bool delayed) const {
  AudioPlay play;
  play.frame = Time::frameCount();
  if (gameObject()) play.source = KeptName(gameObject()->name());
  play.sourceId = GetInstanceID();
  play.clip = KeptName(clip.name());
  play.pitch = pitch_;
  play.volume = volume;
  play.oneShot = oneShot;
  play.muted = mute_;
  play.delayed = delayed;
  AudioPlayRecorder::Record(play);
}

// Dereferences clip_, so callers check it first.
void AudioSource::Start(bool delayed) {
  playing_ = true;
  paused_ = false;
  delayLeft_ = 0.0;
  played_ = 0.0;
  Record(*clip_, volume_, false, delayed);
}

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning("Can not play a disabled audio source (" + (gameObject() ? gameObject()->name() : std::string()) +
                    ")");
  return false;
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay()) return;
  Start(false);
}

void AudioSource::PlayDelayed(float delaySeconds) {
  if (!clip_ || !CanPlay()) return;
  // The negated test also sends NaN to an immediate start. A real delay records nothing yet;
  // Advance does that through Start.
  if (!(delaySeconds > 0.f)) {
    Start(false);
    return;
  }
  playing_ = true;
  paused_ = false;
  played_ = 0.0;
  delayLeft_ = delaySeconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip. (" +
                      (gameObject() ? gameObject()->name() : std::string()) + ")");
    return;
  }
  if (!CanPlay()) return;
  // At volume 0.5 a scale of 1.5 records 0.75, and a scale of 3 is capped at 1.
  const float scale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 1.f;
  Record(*clip, std::min(1.f, volume_ * scale), true, false);
  oneShots_.push_back({std::move(clip), 0.0});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delayLeft_ = 0.0;
  played_ = 0.0;
  oneShots_.clear();
}

// Pausing an idle source sets nothing, because PlayOneShot does not clear the flag and a later
// one-shot would hang.
void AudioSource::Pause() {
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

float AudioSource::time() const {
  if (!playing_ || delayLeft_ > 0.0 || !clip_) return 0.f;
  const double length = clip_->length();
  // A looping clip's played_ is not wrapped, so it is folded here: 7 s into a 3 s clip is position
  // 1, or 2 at negative pitch. The length test avoids fmod by zero.
  double position = length > 0.0 ? std::fmod(played_, length) : 0.0;
  if (pitch_ < 0.f) position = length - position;
  return static_cast<float>(position);
}

void AudioSource::Advance(double dt) {
  if (paused_ || dt <= 0.0) return;
  // Direction matters only to time(); at pitch 0 the clocks stand still.
  const double rate = std::abs(static_cast<double>(pitch_));

  for (auto& shot : oneShots_) shot.played += dt * rate;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const OneShot& shot) {
                                   return Time::IsDue(shot.played, shot.clip->length(), Time::kPlaybackDueTolerance);
                                 }),
                  oneShots_.end());

  if (!playing_) return;
  // setClip(null) does not stop a playing source, so it is caught here; Stop also ends the
  // one-shots.
  if (!clip_) {
    Stop();
    return;
  }
  if (delayLeft_ > 0.0) {
    delayLeft_ -= dt;
    if (!Time::IsDue(0.0, delayLeft_, Time::kPlaybackDueTolerance)) return;
    // Read before Start zeroes delayLeft_. With a 0.25 s delay and 0.1 s frames, the third frame
    // leaves 0.05 s, which at pitch 2 puts played_ at 0.1.
    const double late = std::max(0.0, -delayLeft_);  // the part of this frame after the delay ran out
    Start(true);
    dt = late;
  }
  played_ += dt * rate;
  // Only the main clip ends here; isPlaying stays true while one-shots remain.
  if (!loop_ && Time::IsDue(played_, clip_->length(), Time::kPlaybackDueTolerance)) {
    playing_ = false;
    played_ = 0.0;
  }
}

}  // namespace engine::audio
