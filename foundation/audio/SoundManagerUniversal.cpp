/*
 * Plays the menus' sounds and music, subject to three static switches that are filled from the
 * stored preferences. OnCreated reads the switches, wires the two toggles and, if the store has
 * not loaded yet, subscribes for one more read. Sound calls end in the index form of PlaySound,
 * which tests the sound switch and resolves the source through the bounds-checked Source. Ducking,
 * restoring and timed fades all run through the MoveVolume coroutine, while delayed sounds run
 * through PlayAfter. A toggle flip updates the static first, then the audio, then the stored
 * value.
 */
#include "foundation/audio/SoundManagerUniversal.h"

#include <optional>
#include <string>

#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/objects/Transform.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

int SoundManagerUniversal::musicOn = 1;
int SoundManagerUniversal::soundOn = 1;
int SoundManagerUniversal::commentaryOn = 0;

namespace {

// The initialiser runs for its side effect: it registers the reset during static initialisation,
// before any manager exists.
const bool registered =
    engine::ProcessState::RegisterReset("SoundManagerUniversal", [] { SoundManagerUniversal::ResetStatics(); });

// A ducked music plays at a third of its volume.
constexpr float kQuietDivisor = 3.f;
constexpr float kMoveSeconds = 1.f;

}  // namespace

// These values match the static definitions above and the fallbacks in ReadSwitches; change all
// three places together.
void SoundManagerUniversal::ResetStatics() {
  musicOn = 1;
  soundOn = 1;
  commentaryOn = 0;
}

void SoundManagerUniversal::OnCreated() {
  SingletonPattern::OnCreated();
  // A copy that is on its way out still takes its sources and sets up the switches it was given.
  fillCardAudioSource = Source(static_cast<int>(SoundsUniversal::Pack_Fill_Card));
  ReadSwitches(true);
  // With the store already loaded, the values just read are the final ones and no second read is
  // needed.
  if (QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded()) return;
  // The cloud copy may still restore the switches: read them again once it is in.
  storeOpened_ = QuorvaneGamesCloudPrefsInitializer::OnInitializedAndDataLoaded.Subscribe([this] {
    // Ends the subscription, so this handler runs once.
    storeOpened_.Reset();
    // InitializeButton adds a listener on each call, so passing one again would make a single flip
    // run its handler twice. This pass only updates the shown state.
    ReadSwitches(false);
    // Music may have started on the earlier value, so a restored "off" has to silence it here.
    if (musicOn != 1 && music && music->isPlaying()) music->Stop();
  });
}

void SoundManagerUniversal::ReadSwitches(bool listen) {
  musicOn = QuorvaneGamesCloudPrefs::GetInt(kMusicOnKey, 1);
  soundOn = QuorvaneGamesCloudPrefs::GetInt(kSoundOnKey, 1);
  commentaryOn = QuorvaneGamesCloudPrefs::GetInt(kCommentaryOnKey, 0);
  InitializeToggle(musicToggle, "musicToggle", musicOn == 1, listen ? &SoundManagerUniversal::MusicToggleClicked : nullptr);
  InitializeToggle(soundToggle, "soundToggle", soundOn == 1, listen ? &SoundManagerUniversal::SoundToggleClicked : nullptr);
}

void SoundManagerUniversal::InitializeToggle(const engine::Ref<engine::Component>& toggle, const char* field,
                                             bool state, void (SoundManagerUniversal::*listener)(bool)) {
  if (!toggle) return;
  auto* target = dynamic_cast<IToggleSwitch*>(toggle.get());
  if (!target) {
    engine::Debug::LogError(std::string("SoundManagerUniversal: ") + field + " (" + toggle->gameObject()->name() +
                            ") is not an on/off switch");
    return;
  }
  // The switch may outlive this manager: a flip after the manager is gone reaches nobody.
  if (!listener) {
    // The empty function tells the switch to show the state without adding a listener.
    target->InitializeButton(state, {});
    return;
  }
  const engine::Ref<SoundManagerUniversal> self(this);
  target->InitializeButton(state, [self, listener](bool newState) {
    if (SoundManagerUniversal* manager = self.get()) (manager->*listener)(newState);
  });
}

engine::audio::AudioSource* SoundManagerUniversal::Source(int index) const {
  // The negative test comes first because the cast would turn -1 into a huge unsigned number. A
  // null result means either an index outside the list or an empty slot.
  if (index < 0 || static_cast<std::size_t>(index) >= audioSourceList.size()) return nullptr;
  return audioSourceList[static_cast<std::size_t>(index)].get();
}

void SoundManagerUniversal::PlaySound(SoundsUniversal sound) {
  const std::string_view name = SoundsUniversalName(sound);
  // A value without a name is traced by its number.
  engine::Debug::Log("POZIVAM KOJI ZVUK: " +
                     (name.empty() ? std::to_string(static_cast<int>(sound)) : std::string(name)));
  PlaySound(static_cast<int>(sound));
}

void SoundManagerUniversal::PlaySound(int index) {
  if (soundOn != 1) return;
  engine::audio::AudioSource* source = Source(index);
  if (!source) {
    engine::Debug::LogError("SoundManagerUniversal: no audio source for sound " + std::to_string(index));
    return;
  }
  source->Play();
}

void SoundManagerUniversal::PlaySound(const std::shared_ptr<const engine::audio::AudioClip>& /*clip*/) {}

void SoundManagerUniversal::PlayButtonClick() { PlaySound(SoundsUniversal::ButtonClick); }

void SoundManagerUniversal::PlayPopupClose() { PlaySound(SoundsUniversal::ClosePopup); }

// The cast selects the index form, which skips the trace line.
void SoundManagerUniversal::PlayFillCardSound(SoundsUniversal sound) { PlaySound(static_cast<int>(sound)); }

void SoundManagerUniversal::StopFillCardSound() {
  if (soundOn != 1 || !fillCardAudioSource) return;
  if (fillCardAudioSource->clip() && fillCardAudioSource->isPlaying()) fillCardAudioSource->Stop();
}

void SoundManagerUniversal::StopSound(SoundsUniversal sound) {
  if (soundOn != 1) return;
  engine::audio::AudioSource* source = Source(static_cast<int>(sound));
  if (source && source->isPlaying()) source->Stop();
}

void SoundManagerUniversal::StopSound() {}

void SoundManagerUniversal::PlaySoundWithDelay(SoundsUniversal sound, float delay) {
  StartCoroutine(PlayAfter(sound, delay));
}

void SoundManagerUniversal::PlaySoundWithDelay(const std::shared_ptr<const engine::audio::AudioClip>& /*clip*/,
                                               float delay) {
  StartCoroutine(PlayAfter(std::nullopt, delay));
}

engine::Routine SoundManagerUniversal::PlayAfter(std::optional<SoundsUniversal> sound, float delay) {
  // While the game is paused or slowed, game seconds would hold the sound back: wait in real seconds then.
  if (engine::Time::timeScale() != 1.f)
    co_await engine::WaitForSecondsRealtime{delay};
  else
    co_await engine::WaitForSeconds{delay};
  // The sound switch is tested inside PlaySound, so its state after the wait decides, not its
  // state at the request.
  if (sound) PlaySound(*sound);
}

void SoundManagerUniversal::PlayMusic() {
  if (musicOn == 1 && music) music->Play();
}

void SoundManagerUniversal::QuietMusic() {
  if (!music) return;
  // The volume must be recorded before the move starts changing it, as RestoreMusic returns to
  // this value. At 0.9 the move heads for 0.3.
  originalMusicVolume = music->volume();
  StartCoroutine(MoveVolume(originalMusicVolume / kQuietDivisor, kMoveSeconds, false));
}

void SoundManagerUniversal::RestoreMusic() {
  if (!music) return;
  StartCoroutine(MoveVolume(originalMusicVolume, kMoveSeconds, false));
}

void SoundManagerUniversal::FadeOutMusic() { FadeOutMusicWithDuration(kMoveSeconds); }

void SoundManagerUniversal::FadeOutMusicWithDuration(float duration) {
  if (!music) return;
  // Written as a negation so that a NaN duration also takes this branch; MoveVolume divides by the
  // duration, so zero must not reach it.
  if (!(duration > 0.f)) {
    // No time to fade over (a negative one would never end): silent at once.
    music->setVolume(0.f);
    music->Stop();
    return;
  }
  StartCoroutine(MoveVolume(0.f, duration, true));
}

// Interpolates from the volume found when the coroutine begins. From 0.9 to 0.3 over 1 second with
// frames of 0.25 s, the loop writes 0.9, 0.75, 0.6 and 0.45, then t reaches 1 and the loop ends.
engine::Routine SoundManagerUniversal::MoveVolume(float target, float duration, bool stopAtEnd) {
  if (!music) co_return;
  const float start = music->volume();
  float t = 0.f;
  while (t < 1.f) {
    music->setVolume(start + (target - start) * t);
    t += engine::Time::deltaTime() / duration;
    co_await engine::NextFrame{};
    // The source can be destroyed while the coroutine waits for the next frame, so it is tested
    // again before each further use.
    if (!music) co_return;
  }
  // The loop leaves once t is 1 or more without writing that step, so this sets the exact target
  // and a long last frame cannot overshoot it.
  music->setVolume(target);
  if (stopAtEnd) music->Stop();
}

void SoundManagerUniversal::PauseMusic(bool pause) {
  if (!music) return;
  if (pause)
    music->Pause();
  else
    music->UnPause();
}

void SoundManagerUniversal::PlaySoundChangePlanet() {
  if (soundOn != 1) return;
  // GetChild(1) is asked for only when at least two children exist; a missing child and a child
  // without a source share the error below.
  engine::Transform* child = transform()->childCount() > 1 ? transform()->GetChild(1) : nullptr;
  auto* source = child ? child->GetComponent<engine::audio::AudioSource>() : nullptr;
  if (!source) {
    engine::Debug::LogError("SoundManagerUniversal: no audio source on the second child object");
    return;
  }
  source->Play();
}

void SoundManagerUniversal::MusicToggleClicked(bool state) {
  musicOn = state ? 1 : 0;
  if (music) {
    if (musicOn != 0)
      music->Play();
    else
      music->Stop();
  }
  // The click follows the sound switch, not the music switch, so it is heard even when music has
  // just been turned off.
  PlaySound(SoundsUniversal::ButtonClick);
  QuorvaneGamesCloudPrefs::SetInt(kDocument, kMusicOnKey, musicOn);
}

void SoundManagerUniversal::SoundToggleClicked(bool state) {
  soundOn = state ? 1 : 0;
  // The switch is already updated here, so turning sound on clicks and turning it off stays
  // silent.
  if (soundOn == 1) PlaySound(SoundsUniversal::ButtonClick);
  QuorvaneGamesCloudPrefs::SetInt(kDocument, kSoundOnKey, soundOn);
}
