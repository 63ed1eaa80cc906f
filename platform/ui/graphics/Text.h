#pragma once
// A plain UI label.

#include "platform/ui/graphics/TextGraphic.h"

namespace engine::ui {

class Text final : public TextGraphic {};

}  // namespace engine::ui
