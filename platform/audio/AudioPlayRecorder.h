#pragma once
// The sounds that started, process-wide, in start order: what tests assert on and what a front end plays.
// Only the latest kKeptPlays are kept, so a long session does not grow. Cleared between tests.

#include <cstddef>
#include <cstdint>
#include <deque>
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
  static constexpr std::size_t kKeptPlays = 1024;

  static void Record(AudioPlay play);
  static const std::deque<AudioPlay>& plays();
  // The plays of one clip, in start order.
  static std::vector<AudioPlay> PlaysOf(const std::string& clip);
  static void Clear();
};

}  // namespace engine::audio
