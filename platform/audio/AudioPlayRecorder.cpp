#include "platform/audio/AudioPlayRecorder.h"

#include "platform/engine/ProcessState.h"

namespace engine::audio {

namespace {
std::deque<AudioPlay>& Plays() {
  static std::deque<AudioPlay> plays;
  static const bool registered = ProcessState::RegisterReset("engine::audio::AudioPlayRecorder", [] { plays.clear(); });
  (void)registered;
  return plays;
}
}  // namespace

void AudioPlayRecorder::Record(AudioPlay play) {
  auto& plays = Plays();
  plays.push_back(std::move(play));
  if (plays.size() > kKeptPlays) plays.pop_front();
}

const std::deque<AudioPlay>& AudioPlayRecorder::plays() { return Plays(); }

std::vector<AudioPlay> AudioPlayRecorder::PlaysOf(const std::string& clip) {
  std::vector<AudioPlay> out;
  for (const auto& play : Plays())
    if (play.clip == clip) out.push_back(play);
  return out;
}

void AudioPlayRecorder::Clear() { Plays().clear(); }

}  // namespace engine::audio
