#pragma once
// The menus' one sound manager: interface sounds by SoundsUniversal value, the menu music (play, duck,
// restore, fade, pause) and the player's three audio switches, which the match's sounds read too.
//
// The switches are process-wide, 1 meaning on: music and sound start on and commentary off until the
// manager reads the stored values ("MusicOn", "SoundOn", "CommentaryOn") when it is created, and again when
// the store's gate opens (the cloud copy restores them after a reinstall). Any other value
// counts as off for playing. The settings menu's music and sound switches are set up by the manager when it
// is created; each flip is stored in the "global" document (it reaches the cloud with that document's next
// upload).
//
// Volume moves run frame by frame on scaled time (a time scale of 0 holds them). They are not cancelled by
// a later move: two overlapping moves both write the volume until each has finished.
//
// Scene set-up: `audioSourceList` holds one source per SoundsUniversal value, in that order; `music` is the
// menu music's source; a source on the second child object plays the planet-change sound; `musicToggle` and
// `soundToggle` (either may be missing) are components that implement IToggleSwitch.

#include <memory>
#include <optional>
#include <vector>

#include "foundation/audio/ISoundManager.h"
#include "foundation/audio/IToggleSwitch.h"
#include "foundation/audio/SoundsUniversal.h"
#include "foundation/core/SingletonPattern.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"

class SoundManagerUniversal : public SingletonPattern<SoundManagerUniversal>, public ISoundManager {
 public:
  // Stored keys (document "global").
  static constexpr const char* kDocument = "global";
  static constexpr const char* kMusicOnKey = "MusicOn";
  static constexpr const char* kSoundOnKey = "SoundOn";
  static constexpr const char* kCommentaryOnKey = "CommentaryOn";

  static int musicOn;
  static int soundOn;
  static int commentaryOn;

  engine::Ref<engine::Component> musicToggle;
  engine::Ref<engine::Component> soundToggle;
  // The fill sound's source (index Pack_Fill_Card), taken from the list when the manager is created.
  engine::Ref<engine::audio::AudioSource> fillCardAudioSource;
  engine::Ref<engine::audio::AudioSource> music;
  // The music volume from before the last duck.
  float originalMusicVolume = 1.f;
  std::vector<engine::Ref<engine::audio::AudioSource>> audioSourceList;

  // Plays the sound's source while sound is on (with a trace line naming the sound).
  void PlaySound(SoundsUniversal sound);
  // The same by source index, without the trace.
  void PlaySound(int index);
  // Kept for callers that hand a clip; plays nothing.
  void PlaySound(const std::shared_ptr<const engine::audio::AudioClip>& clip);
  void PlayButtonClick() override;
  void PlayPopupClose();

  // The card views' fill sound: plays that source while sound is on.
  void PlayFillCardSound(SoundsUniversal sound);
  // Stops the fill sound's source while sound is on, when it has a clip and plays.
  void StopFillCardSound();
  // Stops the sound's source while sound is on and it plays.
  void StopSound(SoundsUniversal sound);
  // Kept for callers without a sound; does nothing.
  void StopSound();

  // PlaySound(sound) after the delay: in real seconds when the time scale is not 1 (the game is paused or
  // slowed), in game seconds otherwise.
  void PlaySoundWithDelay(SoundsUniversal sound, float delay);
  // Waits as above and plays nothing.
  void PlaySoundWithDelay(const std::shared_ptr<const engine::audio::AudioClip>& clip, float delay);

  // Starts the music while music is on.
  void PlayMusic();
  // Remembers the music volume and moves it to a third of that (while a screen wants the music lower).
  void QuietMusic();
  // Moves the music volume back to the remembered one.
  void RestoreMusic();
  // Fades the music to silence over one second, then stops it.
  void FadeOutMusic();
  // The same over the given seconds (none or less: silent and stopped at once).
  void FadeOutMusicWithDuration(float duration);
  void PauseMusic(bool pause) override;

  // Plays the source on the manager's second child object while sound is on.
  void PlaySoundChangePlanet();

  // The settings switches' listeners.
  void MusicToggleClicked(bool state);
  void SoundToggleClicked(bool state);

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

 protected:
  void OnCreated() override;

 private:
  // Moves the music volume linearly to the target; t grows by frame time / duration. A fade stops the music
  // at its end.
  engine::Routine MoveVolume(float target, float duration, bool stopAtEnd);
  // Waits as PlaySoundWithDelay says, then plays the sound if there is one.
  engine::Routine PlayAfter(std::optional<SoundsUniversal> sound, float delay);
  engine::audio::AudioSource* Source(int index) const;
  // Reads the three stored switches and shows them on the menu's switches (listening to them when asked).
  void ReadSwitches(bool listen);
  // A null listener only shows the state.
  void InitializeToggle(const engine::Ref<engine::Component>& toggle, const char* field, bool state,
                        void (SoundManagerUniversal::*listener)(bool));

  engine::Subscription storeOpened_;
};
