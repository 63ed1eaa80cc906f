#pragma once
// Base of everything a canvas draws: a colour, and whether it catches pointer hits.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  // Whether pointer hits stop at it (an invisible graphic still blocks what is under it).
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool value) { raycastTarget_ = value; }

  // The object's rect transform, added on first need (also when the graphic wakes).
  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above the object.
  Canvas* canvas() const;

  void Awake() override;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
