/*
 * Runs a particle effect as a small state machine driven by the component callbacks. OnEnable may
 * start it, Update advances its clock and wraps or ends it, and OnDisable resets it.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& apply) {
  if (!withChildren) {
    apply(*this);
    return;
  }
  // The flag is passed straight to each system found, so the children's own withChildren choice
  // plays no part.
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) apply(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    if (system.state_ == State::Stopped) system.time_ = 0.f;
    system.state_ = State::Playing;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    system.state_ = State::Stopped;
    system.time_ = 0.f;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    if (system.state_ == State::Playing) system.state_ = State::Paused;
  });
}

void ParticleSystem::OnEnable() {
  // Passes false because each child system has its own OnEnable and its own playOnAwake setting.
  if (playOnAwake_) Play(false);
}

void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  time_ = 0.f;
}

void ParticleSystem::Update() {
  if (state_ != State::Playing) return;
  time_ += unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (time_ < duration_) return;
  // A duration of 0 takes the stopping branch even when looping, as fmod by 0 gives NaN.
  if (loop_ && duration_ > 0.f) {
    // Keeps the overshoot: with a duration of 5, a clock of 12 becomes 2.
    time_ = std::fmod(time_, duration_);
  } else {
    state_ = State::Stopped;
    time_ = 0.f;
  }
}

}  // namespace engine
