#pragma once
// Registers the animation components with the object-tree reader.

namespace engine::anim {

// Animator: {"controller": name, "updateMode": "Normal" | "UnscaledTime", "applyRootMotion": bool, "enabled"}
// (an update mode it does not know is "Normal"; "enabled" is written when false)
void RegisterComponentTypes();

}  // namespace engine::anim
