#pragma once
// The match's own sound manager: effects, the commentator's lines and the court music of one court scene.
//
// Sounds play from `audioSourceList`, one source per SoundsGameplay value in that order. The manager copies
// the menu's sound and commentary switches when it is created (1 = on, anything else off) and reads the music
// switch when it starts, then plays the court music on the "Creator" object if there is one.
// Effects need only the sound switch. A commentary line needs the commentary switch and the previous line to
// have finished: a line asked for while another plays is dropped, not queued.
// While enabled it listens to the match clock's three-second warning and plays the last-seconds sound.
//
// Scene set-up: the manager's own source (the regular source) sits on its object; `audioSourceList` is filled
// by the scene; the court scene turns `dontDestroy` off so that every court has its own manager.

#include <vector>

#include "foundation/audio/ISoundManager.h"
#include "foundation/core/SingletonPattern.h"
#include "match/audio/SoundsGameplay.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"

class SoundManagerGameplay : public SingletonPattern<SoundManagerGameplay>, public ISoundManager {
 public:
  // The object name the court music is found by.
  static constexpr const char* kMusicObjectName = "Creator";

  // The source on the manager's own object.
  engine::Ref<engine::audio::AudioSource> regularAudioSource;
  // The source of the commentary line played last.
  engine::Ref<engine::audio::AudioSource> commentaryAudioSource;
  // The source at StartCountdown's index, taken from the list when the manager is created.
  engine::Ref<engine::audio::AudioSource> timerCountdownAudioSource;
  // The court music (the source on the "Creator" object).
  engine::Ref<engine::audio::AudioSource> musicRegion;
  // The menu's switches as they were when the manager was created.
  int soundOn = 1;
  int commentaryOn = 0;
  // Commentary pools, as SoundsGameplay values.
  std::vector<int> threeInARowIndexes = {7, 20, 21};
  std::vector<int> sixInARowIndexes = {8, 22, 23};
  std::vector<int> randomHit = {12, 28, 13, 24};
  std::vector<int> randomMiss = {14, 10};
  std::vector<engine::Ref<engine::audio::AudioSource>> audioSourceList;
  // The last-seconds sound has been started.
  bool lastThreeSecondsOccured = false;

  // Effects: play the sound's source while sound is on.
  void PlayRegularSound(SoundsGameplay sound);
  // The same at that pitch; the source keeps the pitch afterwards.
  void PlayRegularSoundWithPitch(SoundsGameplay sound, float pitch);
  // PlayRegularSound after that many seconds of game time.
  void PlayRegularSoundWithDelay(SoundsGameplay sound, float delay);
  void PlayHoopBounceSound(SoundsGameplay sound);
  void PlayFingersSound(SoundsGameplay sound);
  void PlayButtonClick() override;

  // A commentary line, while commentary is on and no line plays.
  void PlayCommentarySound(SoundsGameplay sound);
  void PlayCommentarySound(int index);
  // A random line of the pool, as PlayCommentarySound does.
  void PlayCommentaryThreeInARow();
  void PlayCommentarySixInARow();
  void PlayCommentaryRandomHit();
  void PlayCommentaryRandomMiss();

  // The clock's three-second warning: while sound is on, plays the last-seconds sound.
  void PlayTimerCountdownSound();

  // Lowers the court music to silence over one second, then stops it.
  void FadeOutMusic();
  void PauseMusic(bool pause) override;
  // Stops the regular source while sound is on, when it has a clip and plays.
  void StopRegularSound();

  // Pause, resume or stop the countdown source, while sound is on and the last-seconds sound was started.
  void CheckForPauseLastThreeSeconds();
  void CheckForUnpauseLastThreeSeconds();
  void StopTimerCountdownSound();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 protected:
  void OnCreated() override;

 private:
  engine::audio::AudioSource* Source(int index) const;
  void PlayFromPool(const std::vector<int>& pool);
  engine::Routine PlayAfter(SoundsGameplay sound, float delay);
  engine::Routine Fade();

  engine::Subscription threeSecondsWarning_;
};
