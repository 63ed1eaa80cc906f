/*
 * Places children one after another along axis_, 0 for x and 1 for y, and measures the space they
 * need. Both passes use the same filtered child list and the children's current rect sizes, so
 * measurement and placement agree.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {
std::vector<RectTransform*> LaidOutChildren(const Transform* parent, bool reverse) {
  std::vector<RectTransform*> out;
  for (Transform* child : parent->children()) {
    GameObject* object = child->gameObject();
    if (!object->activeSelf()) continue;
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) continue;
    // Only an enabled LayoutElement can opt out; a disabled one leaves its object in the layout.
    if (auto* element = object->GetComponent<LayoutElement>(); element && element->enabled() && element->ignoreLayout)
      continue;
    out.push_back(rt);
  }
  if (reverse) std::reverse(out.begin(), out.end());
  return out;
}
}  // namespace

Vector2 LayoutGroup::PreferredSize() const {
  const auto children = LaidOutChildren(transform(), reverseArrangement);
  Vector2 size{static_cast<float>(padding.left + padding.right), static_cast<float>(padding.top + padding.bottom)};
  float along = 0.f, across = 0.f;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vector2 childSize = children[i]->rect().size();
    // Spacing goes between children only: three of 50 with spacing 10 take 170 before padding.
    along += childSize[axis_] + (i > 0 ? spacing : 0.f);
    across = std::max(across, childSize[1 - axis_]);
  }
  size[axis_] += along;
  size[1 - axis_] += across;
  return size;
}

void LayoutGroup::SetLayout() {
  float cursor = axis_ == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
  for (RectTransform* child : LaidOutChildren(transform(), reverseArrangement)) {
    // Read before the anchors collapse to the top-left corner: afterwards sizeDelta alone is the
    // size, and a stretched child would lose its stretched part.
    const Vector2 size = child->rect().size();
    child->setAnchorMin({0.f, 1.f});
    child->setAnchorMax({0.f, 1.f});
    child->setSizeDelta(size);
    const Vector2 pivot = child->pivot();
    Vector2 position;
    if (axis_ == 0) {
      // Y grows upwards, so distances from the top are negated: left 10, top 5 and a 100x40 child
      // with a centred pivot give (60, -25); spacing 8 then moves the cursor to 118.
      position = {cursor + size.x * pivot.x, -(static_cast<float>(padding.top) + size.y * (1.f - pivot.y))};
      cursor += size.x + spacing;
    } else {
      position = {static_cast<float>(padding.left) + size.x * pivot.x, -(cursor + size.y * (1.f - pivot.y))};
      cursor += size.y + spacing;
    }
    child->setAnchoredPosition(position);
  }
}

}  // namespace engine::ui
