#pragma once
// Registers the rendering components with the object-tree reader. Fields (all optional):
//   Camera              {"fieldOfView", "orthographic", "orthographicSize", "nearClipPlane", "farClipPlane",
//                        "depth", "aspect"}   (aspect is written only when set; without it the screen's is used)
//   MeshRenderer        {"materials": [material, ...]}
//   SkinnedMeshRenderer {"materials": [material, ...]}
//     (the camera and both renderers also take "enabled", written when false)
//     material: {"name", "shader" (default "Standard"), "color"} or just the name as a text. Each entry makes
//     a new material with that name and shader; "color" sets its main colour.
//   ParticleSystem      {"playOnAwake", "loop", "duration", "useUnscaledTime"}
// Colours, here and in the UI types, are "#RRGGBB", "#RRGGBBAA" (or another form ColorUtility reads, colour
// names included) or [r, g, b] / [r, g, b, a] in 0..1; they are written as "#RRGGBBAA".

#include <nlohmann/json.hpp>

#include "platform/engine/objects/ComponentFields.h"
#include "platform/engine/Math.h"

namespace engine {

void RegisterRenderComponentTypes();

// The colour under `key`, or the fallback when there is none; throws on a value that is not a colour.
Color ReadColorField(const nlohmann::json& fields, const char* key, const Color& fallback);
nlohmann::json WriteColorField(const Color& color);

// Colour fields of component types read and write colours as above.
template <>
struct FieldCodec<Color> {
  static Color Read(const nlohmann::json& fields, const char* key, const Color& fallback) {
    return ReadColorField(fields, key, fallback);
  }
  static nlohmann::json Write(const Color& color) { return WriteColorField(color); }
};

}  // namespace engine
