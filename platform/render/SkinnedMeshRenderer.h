#pragma once
// Draws a mesh deformed by a skeleton, with its material slots. Headless runs keep no bones.

#include "platform/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {};

}  // namespace engine
