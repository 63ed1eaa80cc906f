#pragma once
// The ears of the scene. Its process-wide switches pause every source (their time stops, isPlaying stays
// as it was) and set the master volume. Both go back to their defaults between tests.

#include "platform/engine/objects/Component.h"

namespace engine::audio {

class AudioListener : public Component {
 public:
  static bool pause() { return pause_; }
  static void setPause(bool pause) { pause_ = pause; }
  static float volume() { return volume_; }
  static void setVolume(float volume);

  static void Reset();

 private:
  static bool pause_;
  static float volume_;
};

}  // namespace engine::audio
