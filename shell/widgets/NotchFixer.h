#pragma once
// What a screen with a notch would move: rects to lower, to raise and to scale (each by its factor) and the
// vertical layouts to tighten. It only holds the list; nothing applies it yet.

#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

class NotchFixer : public engine::Behaviour {
 public:
  struct RectAndFactor {
    engine::Ref<engine::ui::RectTransform> rect;
    float factor = 1.f;
  };

  std::vector<RectAndFactor> rectsToLower;
  std::vector<RectAndFactor> rectsToRaise;
  std::vector<RectAndFactor> rectsToScale;
  std::vector<engine::Ref<engine::ui::VerticalLayoutGroup>> layouts;

  // Whether the rect stretches over its whole parent (anchors (0, 0) and (1, 1)).
  static bool IsStreched(const engine::ui::RectTransform& rt);
};
