#pragma once
// Registers the audio components with the object-tree reader.

namespace engine::audio {

// AudioSource: {"clip": name, "volume": 0..1, "pitch": -3..3, "loop": bool, "mute": bool, "enabled"}
// ("enabled" is written when false)
void RegisterComponentTypes();

}  // namespace engine::audio
