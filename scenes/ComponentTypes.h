#pragma once
// Every component type that object trees (templates, package objects, package scenes) may name.

namespace scenes {

// Registers the engine modules' component types; safe to call more than once.
void RegisterComponentTypes();

}  // namespace scenes
