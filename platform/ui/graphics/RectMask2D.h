#pragma once
// Clips its subtree to its own rectangle: what lies outside is neither drawn nor hit (a scroll view's
// viewport, say).

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
struct Rect;
}  // namespace engine

namespace engine::ui {

class RectMask2D : public Behaviour {
 public:
  // Whether every clipping rectangle above (and at) the object contains the screen point.
  static bool ShowsPoint(const GameObject* object, Vector2 screenPoint);
  // Whether the screen rectangle is at least partly inside every clipping rectangle above (and at) the object.
  static bool ShowsRect(const GameObject* object, const engine::Rect& screenRect);
};

}  // namespace engine::ui
