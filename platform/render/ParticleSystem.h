#pragma once
// A particle effect as play state: playing, paused or stopped, with its own clock. Headless runs emit nothing.
// A non-looping effect stops by itself after its duration. Play and Stop reach child effects unless asked not to.

#include "platform/engine/objects/Component.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true) { (void)withChildren; }

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return isPlaying(); }
  // Seconds since the effect started (it wraps on a looping effect).
  float time() const { return time_; }

  float duration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool useUnscaledTime() const { return unscaledTime_; }
  void setUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& apply);

  State state_ = State::Stopped;
  float time_ = 0.f;
  float duration_ = 5.f;
  bool loop_ = true;
  bool playOnAwake_ = true;
  bool unscaledTime_ = false;
};

}  // namespace engine
