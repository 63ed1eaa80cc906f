#pragma once
// A drop shadow under a graphic: its colour and offset.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class Shadow : public Behaviour {
 public:
  Color effectColor{0.f, 0.f, 0.f, 0.5f};
  Vector2 effectDistance{1.f, -1.f};
  bool useGraphicAlpha = true;
};

}  // namespace engine::ui
