#pragma once
// What the two text kinds share: the text (rich-text tags are kept as written), size, style and alignment.

#include <string>

#include "platform/ui/graphics/Graphic.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextGraphic : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  bool richText() const { return richText_; }
  void setRichText(bool value) { richText_ = value; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment) { alignment_ = alignment; }

 protected:
  TextGraphic() = default;

 private:
  std::string text_;
  float fontSize_ = 14.f;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
