/*
 * Tests a point or a rectangle against the enabled masks on an object and its ancestors, going
 * upwards and stopping at the first one that rejects it. A null object meets no mask and passes.
 */
#include "platform/ui/graphics/RectMask2D.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/render/Rect.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

namespace {
template <class F>
bool AllMasks(const GameObject* object, F&& test) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (RectMask2D* mask : t->gameObject()->GetComponents<RectMask2D>()) {
      if (!mask->enabled()) continue;
      auto* rect = mask->GetComponent<RectTransform>();
      // Reading screenRect syncs the mask's chain of rect transforms, so a test can write
      // Transforms.
      if (rect && !test(rect->screenRect())) return false;
    }
  }
  return true;
}
}  // namespace

bool RectMask2D::ShowsPoint(const GameObject* object, Vector2 screenPoint) {
  return AllMasks(object, [&](const engine::Rect& clip) { return clip.Contains(screenPoint); });
}

bool RectMask2D::ShowsRect(const GameObject* object, const engine::Rect& screenRect) {
  return AllMasks(object, [&](const engine::Rect& clip) {
    // Touching edges count as shown: an xMax of 10 passes a clip whose xMin is 10.
    return screenRect.xMin() <= clip.xMax() && screenRect.xMax() >= clip.xMin() && screenRect.yMin() <= clip.yMax() &&
           screenRect.yMax() >= clip.yMin();
  });
}

}  // namespace engine::ui
