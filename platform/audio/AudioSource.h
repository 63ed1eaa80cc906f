#pragma once
// A sound emitter on an object. It plays one clip (the `clip`), plus any number of one-shots on top, and
// keeps the state a front end needs: what plays, where it is, how loud and how fast.
//
// Time: sources run on unscaled time, so a time scale of 0 does not stop them; AudioListener::pause does.
// They advance once per frame at its start (after the clocks, before Update), so a sound started in frame N
// has played k x frame time x |pitch| when frame N+k begins. A sound of length L at pitch p ends (isPlaying
// turns false) in the first frame that begins at least L / |p| seconds after it started; at pitch 0 it holds.
// A pitch changed while it plays counts from then on.
// A looping clip never ends by itself. A delayed play counts its delay the same way, is "playing" while
// it waits, and is recorded when it actually starts. Disabling the source or its object stops it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::audio {

class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip);

  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void setPitch(float pitch);  // clamped to [-3, 3]; it stays set across plays
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void setMute(bool mute) { mute_ = mute; }

  // Starts the clip from the beginning (a source without a clip does nothing).
  void Play();
  // Starts the clip after that many seconds of unscaled time.
  void PlayDelayed(float delaySeconds);
  // Plays a clip on top of whatever plays, without changing `clip`; volumeScale multiplies the volume.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
  // Stops the clip and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();

  // True while the clip (or a delayed start, or a one-shot) plays; false while paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Position in the clip, in seconds (counting down from the end at a negative pitch).
  float time() const;

  void Awake() override;
  void OnDisable() override;

  // Driven by the audio system, once per frame.
  void Advance(double unscaledDeltaTime);

 private:
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    double played = 0.0;  // seconds of clip played
  };

  bool CanPlay() const;  // a disabled source refuses to play, with a warning
  void Start(bool delayed);
  void Record(const AudioClip& clip, float volume, bool oneShot, bool delayed) const;

  std::shared_ptr<const AudioClip> clip_;
  std::vector<OneShot> oneShots_;
  float volume_ = 1.f;
  float pitch_ = 1.f;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;  // the clip plays (or waits for its delay)
  bool paused_ = false;
  double delayLeft_ = 0.0;  // seconds until a delayed start; 0 once started
  double played_ = 0.0;     // seconds of clip played since it started (at whatever pitch)
};

}  // namespace engine::audio
