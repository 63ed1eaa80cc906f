#pragma once
// Advances every live audio source once per frame, at the start of the frame, on unscaled time.
// Added to the engine by the first source that wakes up.

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/Ref.h"

namespace engine::audio {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  void Register(AudioSource* source);

  // The first hook of the frame after the clocks, so Update already sees which sounds ended.
  void SampleInput() override;

 private:
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine::audio
