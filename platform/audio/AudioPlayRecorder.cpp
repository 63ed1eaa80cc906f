#include "platform/audio/AudioPlayRecorder.h"

#include <algorithm>

#include "platform/engine/runtime/ProcessState.h"

namespace engine::audio {

namespace {
// The kept plays are the window [begin, end) of a list twice their bound; when the list is full the window moves
// back to its start, so a play is one copy into storage taken once.
struct Kept {
  std::vector<AudioPlay> list;
  std::size_t begin = 0;
  std::size_t end = 0;
};

Kept& Plays() {
  static Kept kept;
  static const bool registered = ProcessState::RegisterReset("engine::audio::AudioPlayRecorder", [] {
    kept.begin = 0;
    kept.end = 0;
  });
  (void)registered;
  return kept;
}
}  // namespace

void AudioPlayRecorder::Record(const AudioPlay& play) {
  Kept& kept = Plays();
  if (kept.list.empty()) kept.list.resize(2 * kKeptPlays);
  if (kept.end == kept.list.size()) {
    std::copy(kept.list.begin() + static_cast<std::ptrdiff_t>(kept.begin), kept.list.end(), kept.list.begin());
    kept.end -= kept.begin;
    kept.begin = 0;
  }
  kept.list[kept.end++] = play;
  if (kept.end - kept.begin > kKeptPlays) ++kept.begin;
}

std::span<const AudioPlay> AudioPlayRecorder::plays() {
  const Kept& kept = Plays();
  return std::span<const AudioPlay>(kept.list).subspan(kept.begin, kept.end - kept.begin);
}

std::vector<AudioPlay> AudioPlayRecorder::PlaysOf(const std::string& clip) {
  std::vector<AudioPlay> out;
  for (const auto& play : plays())
    if (play.clip == clip) out.push_back(play);
  return out;
}

void AudioPlayRecorder::Clear() {
  Kept& kept = Plays();
  kept.begin = 0;
  kept.end = 0;
}

}  // namespace engine::audio
