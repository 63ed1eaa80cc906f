/*
 * Redraws until the index differs from the remembered one, stores it and returns its clip.
 */
#include "match/audio/SoundRandomizer.h"

#include <string>

#include "foundation/audio/SoundManagerUniversal.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Random.h"

std::shared_ptr<const engine::audio::AudioClip> SoundRandomizer::GetRandomClip() {
  if (SoundManagerUniversal::commentaryOn != 1 || clips.empty()) return nullptr;
  const int count = static_cast<int>(clips.size());
  int index = 0;
  // With one clip there is no other index to draw: the first draw stands.
  do {
    // With three clips and 2 picked last, a draw of 2 is thrown away and repeated until 0 or 1
    // comes.
    index = engine::Random::Range(0, count);
    engine::Debug::Log("IZVUKAO SAM: {}", index);
  } while (count > 1 && index == lastPlayedClipIndex);
  engine::Debug::Log("NA KRAJU JE: {}", index);
  lastPlayedClipIndex = index;
  return clips[static_cast<std::size_t>(index)];
}

void SoundRandomizer::TestSound() { (void)GetRandomClip(); }
