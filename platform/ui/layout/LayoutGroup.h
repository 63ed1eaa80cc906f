#pragma once
// Places the active children of an object in a row or a column, from the start edge (left, or top), with
// padding and spacing. Children keep their own sizes; their anchors and pivots move to the start corner.
// Layouts run at every layout pass of the UI (before pointer handling and at the end of each frame) and on
// LayoutRebuilder::ForceRebuildLayoutImmediate.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  float spacing = 0.f;
  bool reverseArrangement = false;

  // The size the children need along both axes, padding included.
  Vector2 PreferredSize() const;
  // Places the children.
  void SetLayout();

 protected:
  explicit LayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;  // 0 along x (a row), 1 along y (a column)
};

}  // namespace engine::ui
