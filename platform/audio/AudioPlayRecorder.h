#pragma once
// The sounds that started, process-wide, in start order: what tests assert on and what a front end plays.
// Only the latest kKeptPlays are kept, so a long session does not grow; the record's storage is taken once and
// the names are kept names, so recording a play allocates nothing. Cleared between tests.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/text/KeptName.h"

namespace engine::audio {

struct AudioPlay {
  int frame = 0;               // Time::frameCount() when the sound started
  KeptName source;             // name of the source's object
  std::uint64_t sourceId = 0;  // instance id of the source
  KeptName clip;
  float pitch = 1.f;
  float volume = 1.f;  // the source's volume, times the one-shot scale
  bool oneShot = false;
  bool muted = false;
  bool delayed = false;  // started by PlayDelayed once its delay ran out
};

class AudioPlayRecorder {
 public:
  static constexpr std::size_t kKeptPlays = 1024;

  static void Record(const AudioPlay& play);
  // The kept plays, oldest first; valid until the next play is recorded.
  static std::span<const AudioPlay> plays();
  // The plays of one clip, in start order.
  static std::vector<AudioPlay> PlaysOf(const std::string& clip);
  static void Clear();
};

}  // namespace engine::audio
