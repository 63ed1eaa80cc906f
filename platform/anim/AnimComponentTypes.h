#pragma once
// Registers the animation components with the object-tree reader.

namespace engine::anim {

// Animator: {"controller": name, "updateMode": "Normal" | "UnscaledTime", "applyRootMotion": bool}
void RegisterComponentTypes();

}  // namespace engine::anim
