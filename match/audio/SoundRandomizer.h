#pragma once
// Picks a commentary clip at random, never the one it picked last time (unless it has only one).

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/Behaviour.h"

class SoundRandomizer : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<const engine::audio::AudioClip>> clips;
  // The index picked last; -1 before the first pick.
  int lastPlayedClipIndex = -1;

  // A clip other than the last one picked; the only clip when there is one; null while commentary is off
  // (the menu's switch) or without clips. Each draw is traced.
  std::shared_ptr<const engine::audio::AudioClip> GetRandomClip();
  // Picks a clip and drops it (to try the picker out).
  void TestSound();
};
