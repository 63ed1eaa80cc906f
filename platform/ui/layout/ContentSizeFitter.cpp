/*
 * Resizes the object's rect, on each fitted axis, to the size its enabled layout group reports.
 */
#include "platform/ui/layout/ContentSizeFitter.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetLayout() {
  auto* rt = GetComponent<RectTransform>();
  auto* group = GetComponent<LayoutGroup>();
  if (!rt || !group || !group->enabled()) return;
  const Vector2 preferred = group->PreferredSize();
  // MinSize and PreferredSize act alike here: either one takes the preferred size.
  if (horizontalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, preferred.x);
  if (verticalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(Axis::Vertical, preferred.y);
}

}  // namespace engine::ui
