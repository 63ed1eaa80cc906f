/*
 * Measures and places an object's children in a row or column. Both jobs go through one child
 * filter, so they agree on which children count and in what order. Vectors are indexed with axis_
 * for the direction of the row or column and 1 - axis_ for the other.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

namespace {
// Calls `place` for each child the group lays out, in the order they are laid out; no list is built.
template <typename Place>
void ForEachLaidOutChild(const Transform* parent, bool reverse, Place&& place) {
  const auto& children = parent->children();
  const std::size_t count = children.size();
  for (std::size_t k = 0; k < count; ++k) {
    GameObject* object = children[reverse ? count - 1 - k : k]->gameObject();
    if (!object->activeSelf()) continue;
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* element = object->GetComponent<LayoutElement>(); element && element->enabled() && element->ignoreLayout)
      continue;
    place(rt);
  }
}
}  // namespace

Vector2 LayoutGroup::PreferredSize() const {
  Vector2 size{static_cast<float>(padding.left + padding.right), static_cast<float>(padding.top + padding.bottom)};
  float along = 0.f, across = 0.f;
  bool first = true;
  ForEachLaidOutChild(transform(), reverseArrangement, [&](const RectTransform* child) {
    const Vector2 childSize = child->rect().size();
    // Spacing goes between children only: lengths 30 and 50 with spacing 10 add up to 30 + 60 =
    // 90, before padding.
    along += childSize[axis_] + (first ? 0.f : spacing);
    across = std::max(across, childSize[1 - axis_]);
    first = false;
  });
  size[axis_] += along;
  size[1 - axis_] += across;
  return size;
}

void LayoutGroup::SetLayout() {
  float cursor = axis_ == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
  ForEachLaidOutChild(transform(), reverseArrangement, [&](RectTransform* child) {
    // Read before the anchors move: a stretched child owes part of its size to the parent, and the
    // size delta set below must preserve the total.
    const Vector2 size = child->rect().size();
    child->setAnchorMin({0.f, 1.f});
    child->setAnchorMax({0.f, 1.f});
    child->setSizeDelta(size);
    const Vector2 pivot = child->pivot();
    Vector2 position;
    if (axis_ == 0) {
      // Positions count from the parent's top-left corner with y upwards, hence the minus. The
      // pivot term goes from the child's edge to its pivot: cursor 10, width 40 and pivot 0.5 give
      // x = 30.
      position = {cursor + size.x * pivot.x, -(static_cast<float>(padding.top) + size.y * (1.f - pivot.y))};
      cursor += size.x + spacing;
    } else {
      position = {static_cast<float>(padding.left) + size.x * pivot.x, -(cursor + size.y * (1.f - pivot.y))};
      cursor += size.y + spacing;
    }
    child->setAnchoredPosition(position);
  });
}

}  // namespace engine::ui
