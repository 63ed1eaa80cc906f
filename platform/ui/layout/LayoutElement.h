#pragma once
// Per-child layout settings: leave the child out of its parent's layout.

#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class LayoutElement final : public Behaviour {
 public:
  bool ignoreLayout = false;
};

}  // namespace engine::ui
