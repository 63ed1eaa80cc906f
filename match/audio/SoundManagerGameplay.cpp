/*
 * Plays the sounds of one court scene by looking up a source by index and starting it. Effects go
 * through PlayRegularSound and commentary through the index form of PlayCommentarySound, which
 * hold the switch checks and report a missing source. Creation must come before any of this, since
 * it copies the switches and finds the music. The clock's warning sets a flag that the pause,
 * resume and stop calls for the countdown source depend on.
 */
#include "match/audio/SoundManagerGameplay.h"

#include <string>

#include "foundation/audio/SoundManagerUniversal.h"
#include "match/clock/TimerTickGameplay.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/time/Time.h"

namespace {
constexpr float kFadeSeconds = 1.f;
}  // namespace

void SoundManagerGameplay::OnCreated() {
  SingletonPattern::OnCreated();
  // A copy that is on its way out still takes its sources and switches.
  regularAudioSource = GetComponent<engine::audio::AudioSource>();
  // The list has to be filled before creation: with no entry at that index this stays null, and
  // the three countdown calls at the end do nothing.
  timerCountdownAudioSource = Source(static_cast<int>(SoundsGameplay::StartCountdown));
  if (engine::GameObject* creator = engine::GameObject::Find(kMusicObjectName))
    musicRegion = creator->GetComponent<engine::audio::AudioSource>();
  soundOn = SoundManagerUniversal::soundOn;
  commentaryOn = SoundManagerUniversal::commentaryOn;
}

void SoundManagerGameplay::OnEnable() {
  // The clock may be missing (a scene without a match): then there is nothing to listen to.
  if (TimerTickGameplay* clock = TimerTickGameplay::Instance())
    threeSecondsWarning_ = clock->OnThreeSecondsTillFinishOccured.Subscribe([this] { PlayTimerCountdownSound(); });
}

// Dropping the subscription keeps the clock from calling into a disabled manager; the next
// OnEnable subscribes again.
void SoundManagerGameplay::OnDisable() { threeSecondsWarning_.Reset(); }

void SoundManagerGameplay::Start() {
  if (SoundManagerUniversal::musicOn == 1 && musicRegion) musicRegion->Play();
}

// A negative index, one past the end and an empty entry all give null, so callers need a single
// check.
engine::audio::AudioSource* SoundManagerGameplay::Source(int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < audioSourceList.size())
    if (auto* source = audioSourceList[static_cast<std::size_t>(index)].get()) return source;
  return nullptr;
}

void SoundManagerGameplay::PlayRegularSound(SoundsGameplay sound) {
  if (soundOn != 1) return;
  engine::audio::AudioSource* source = Source(static_cast<int>(sound));
  if (!source) {
    engine::Debug::LogError("SoundManagerGameplay: no audio source for sound " +
                            std::to_string(static_cast<int>(sound)));
    return;
  }
  source->Play();
}

void SoundManagerGameplay::PlayRegularSoundWithPitch(SoundsGameplay sound, float pitch) {
  if (soundOn != 1) return;
  // A missing source is passed over quietly here because PlayRegularSound reports it, which keeps
  // it to one error line. The pitch is set first so that this very play uses it.
  if (engine::audio::AudioSource* source = Source(static_cast<int>(sound))) source->setPitch(pitch);
  PlayRegularSound(sound);
}

void SoundManagerGameplay::PlayRegularSoundWithDelay(SoundsGameplay sound, float delay) {
  StartCoroutine(PlayAfter(sound, delay));
}

// The sound switch is tested when the delay ends, not when the sound was asked for.
engine::Routine SoundManagerGameplay::PlayAfter(SoundsGameplay sound, float delay) {
  co_await engine::WaitForSeconds{delay};
  PlayRegularSound(sound);
}

void SoundManagerGameplay::PlayHoopBounceSound(SoundsGameplay sound) { PlayRegularSound(sound); }

void SoundManagerGameplay::PlayFingersSound(SoundsGameplay sound) { PlayRegularSound(sound); }

void SoundManagerGameplay::PlayButtonClick() { PlayRegularSound(SoundsGameplay::Click); }

void SoundManagerGameplay::PlayCommentarySound(SoundsGameplay sound) { PlayCommentarySound(static_cast<int>(sound)); }

void SoundManagerGameplay::PlayCommentarySound(int index) {
  if (commentaryOn != 1) return;
  // One line at a time: a line asked for while the last one still plays is dropped.
  if (commentaryAudioSource && commentaryAudioSource->isPlaying()) return;
  engine::audio::AudioSource* source = Source(index);
  if (!source) {
    engine::Debug::LogError("SoundManagerGameplay: no audio source for commentary " + std::to_string(index));
    return;
  }
  // Remembered only once a source is found, so a failed request leaves the previous line as the
  // one the busy check looks at.
  commentaryAudioSource = source;
  source->Play();
}

// The drawn pool entry is itself an index into audioSourceList: randomMiss {14, 10} plays source
// 14 or source 10. An empty pool returns before the draw, as there would be nothing to pick.
void SoundManagerGameplay::PlayFromPool(const std::vector<int>& pool) {
  if (pool.empty()) return;
  PlayCommentarySound(pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]);
}

void SoundManagerGameplay::PlayCommentaryThreeInARow() { PlayFromPool(threeInARowIndexes); }

void SoundManagerGameplay::PlayCommentarySixInARow() { PlayFromPool(sixInARowIndexes); }

void SoundManagerGameplay::PlayCommentaryRandomHit() { PlayFromPool(randomHit); }

void SoundManagerGameplay::PlayCommentaryRandomMiss() { PlayFromPool(randomMiss); }

void SoundManagerGameplay::PlayTimerCountdownSound() {
  if (soundOn != 1) return;
  // With sound off the flag stays unset, so a later pause or stop leaves the countdown source
  // alone.
  lastThreeSecondsOccured = true;
  PlayRegularSound(SoundsGameplay::LastThreeSeconds);
}

void SoundManagerGameplay::FadeOutMusic() { StartCoroutine(Fade()); }

engine::Routine SoundManagerGameplay::Fade() {
  if (!musicRegion) co_return;
  // The fade scales the volume found at its start. From 0.8 with frames of 0.25 s it sets 0.8,
  // 0.6, 0.4 and 0.2, then leaves the loop with t at 1.
  const float start = musicRegion->volume();
  float t = 0.f;
  while (t < 1.f) {
    musicRegion->setVolume(start * (1.f - t));
    t += engine::Time::deltaTime() / kFadeSeconds;
    co_await engine::NextFrame{};
    // The music object may have been destroyed during the waited frame, so it is checked again
    // before the next use.
    if (!musicRegion) co_return;
  }
  // The loop ends without writing the last step, so silence is set explicitly. The source keeps
  // volume 0 afterwards.
  musicRegion->setVolume(0.f);
  musicRegion->Stop();
}

// Works on the music source whatever the sound and music switches say.
void SoundManagerGameplay::PauseMusic(bool pause) {
  if (!musicRegion) return;
  if (pause)
    musicRegion->Pause();
  else
    musicRegion->UnPause();
}

void SoundManagerGameplay::StopRegularSound() {
  if (soundOn != 1 || !regularAudioSource) return;
  if (regularAudioSource->clip() && regularAudioSource->isPlaying()) regularAudioSource->Stop();
}

void SoundManagerGameplay::CheckForPauseLastThreeSeconds() {
  if (soundOn == 1 && lastThreeSecondsOccured && timerCountdownAudioSource) timerCountdownAudioSource->Pause();
}

void SoundManagerGameplay::CheckForUnpauseLastThreeSeconds() {
  if (soundOn == 1 && lastThreeSecondsOccured && timerCountdownAudioSource) timerCountdownAudioSource->UnPause();
}

void SoundManagerGameplay::StopTimerCountdownSound() {
  if (soundOn == 1 && lastThreeSecondsOccured && timerCountdownAudioSource) timerCountdownAudioSource->Stop();
}
