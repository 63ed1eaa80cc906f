#pragma once
// Screen points against UI rectangles, for overlay canvases and for canvases seen through a camera.

#include "platform/engine/Math.h"

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
 public:
  // The screen point in the rectangle's local units (relative to its pivot); false when the point cannot be
  // placed on the rectangle's plane. `syncFirst` false skips bringing the Transforms up to date (for callers
  // that just did it for the whole tree).
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Vector2& localPoint,
                                                 bool syncFirst = true);
  static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, bool syncFirst = true);
};

}  // namespace engine::ui
