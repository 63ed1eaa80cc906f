#pragma once
// Helpers for scene code that builds UI trees.

#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

class UiObjects {
 public:
  // An object with a rect transform under the parent (a root object without one).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // A screen-space canvas that receives taps (it has a GraphicRaycaster), as a root object or under a parent.
  static Canvas* CreateCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
  // Anchors spread over the whole parent, no offsets.
  static void Stretch(RectTransform* rect);
};

}  // namespace engine::ui
