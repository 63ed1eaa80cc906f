#pragma once
// Draws a static mesh with its material slots.

#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {};

}  // namespace engine
