#pragma once
// Registers the audio components with the object-tree reader.

namespace engine::audio {

// AudioSource: {"clip": name, "volume": 0..1, "pitch": -3..3, "loop": bool, "mute": bool}
void RegisterComponentTypes();

}  // namespace engine::audio
