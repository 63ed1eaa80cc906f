#pragma once
// Every sound that started, process-wide, in start order: what tests assert on and what a front end plays.
// Cleared between tests.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioPlay {
  int frame = 0;               // Time::frameCount() when the sound started
  std::string source;          // name of the source's object
  std::uint64_t sourceId = 0;  // instance id of the source
  std::string clip;
  float pitch = 1.f;
  float volume = 1.f;  // the source's volume, times the one-shot scale
  bool oneShot = false;
  bool muted = false;
  bool delayed = false;  // started by PlayDelayed once its delay ran out
};

class AudioPlayRecorder {
 public:
  static void Record(AudioPlay play);
  static const std::vector<AudioPlay>& plays();
  // The plays of one clip, in start order.
  static std::vector<AudioPlay> PlaysOf(const std::string& clip);
  static void Clear();
};

}  // namespace engine::audio
