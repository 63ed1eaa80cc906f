#pragma once
// The richer UI label kind. It reads and writes like the plain one; SetText is the same as setText.

#include <string>

#include "platform/ui/graphics/TextGraphic.h"

namespace engine::ui {

class TextPro final : public TextGraphic {
 public:
  void SetText(std::string text) { setText(std::move(text)); }
};

}  // namespace engine::ui
