#pragma once
// Lets the graphics of its canvas receive pointer hits. A nested canvas needs its own to be tapped.

#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class GraphicRaycaster final : public Behaviour {};

}  // namespace engine::ui
