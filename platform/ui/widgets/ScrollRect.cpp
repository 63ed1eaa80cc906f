/*
 * Moves the content by changing its anchored position, judged against the view's edges in viewport
 * units. The drag handlers place the content straight from the pointer. LateUpdate springs, glides
 * or clamps it while no drag is on, samples the velocity during a drag, and then reports movement
 * to the bars and listeners. Both paths share CalculateOffset as their edge test. Movement is
 * found by comparing positions between updates, so moves made by code or by a bar are reported
 * there too.
 */
#include "platform/ui/widgets/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/RectTransformUtility.h"

namespace engine::ui {

namespace {
// Shrinks an overshoot so that it grows ever more slowly and stays below the view's size: 100
// units past the edge of a 500-unit view become (1 - 1 / 1.11) * 500, about 49.5. The sign is
// kept, and an empty view gives 0 instead of a division by zero.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize * math::Sign(overStretching);
}
}  // namespace

void ScrollRect::Awake() {
  RectTransform::Ensure(gameObject());
  EventSystem::current();
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* set = viewport_.get()) return set;
  return GetComponent<RectTransform>();
}

engine::Rect ScrollRect::viewBounds() {
  RectTransform* view = viewport();
  return view ? view->rect() : engine::Rect{};
}

engine::Rect ScrollRect::contentBounds() {
  RectTransform* view = viewport();
  RectTransform* area = content_.get();
  if (!view || !area) return {};
  const auto corners = area->GetWorldCorners();
  // The corners are world points, so the view's own chain must be current before they are mapped
  // into its space.
  view->SyncChain();
  Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const auto& corner : corners) {
    const Vector3 local = view->transform()->InverseTransformPoint(corner);
    min = glm::min(min, Vector2(local.x, local.y));
    max = glm::max(max, Vector2(local.x, local.y));
  }
  // A content smaller than the view counts as the view's size, grown around the content's pivot.
  const engine::Rect viewRect = view->rect();
  Vector2 size = max - min;
  for (int axis = 0; axis < 2; ++axis) {
    // With a 500-unit view, 300-unit content and pivot 1, the whole excess of 200 goes below min
    // and max stays where it was.
    const float excess = viewRect.size()[axis] - size[axis];
    if (excess > 0.f) {
      min[axis] -= excess * area->pivot()[axis];
      max[axis] += excess * (1.f - area->pivot()[axis]);
    }
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Gives the correction that would bring the content back to the view's edge after a move by delta.
// For a view from 0 to 500 and content from 0 to 800, a delta of 30 puts min at 30 and yields -30.
// The 0.001 slack keeps rounding errors from counting as overshoot.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) {
  Vector2 offset{0.f, 0.f};
  if (movementType == MovementType::Unrestricted) return offset;
  const engine::Rect view = viewBounds();
  const engine::Rect bounds = contentBounds();
  const bool enabledAxis[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabledAxis[axis]) continue;
    const float min = bounds.min()[axis] + delta[axis];
    const float max = bounds.max()[axis] + delta[axis];
    if (min > view.min()[axis] + 0.001f) {
      offset[axis] = view.min()[axis] - min;
    } else if (max < view.max()[axis] - 0.001f) {
      offset[axis] = view.max()[axis] - max;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* area = content_.get();
  if (!area) return;
  const Vector2 current = area->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) area->setAnchoredPosition(position);
}

float ScrollRect::NormalizedPosition(int axis) {
  const engine::Rect view = viewBounds();
  const engine::Rect bounds = contentBounds();
  const float hidden = bounds.size()[axis] - view.size()[axis];
  // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
  if (hidden <= 0.001f) return view.min()[axis] > bounds.min()[axis] + 0.001f ? 1.f : 0.f;
  return (view.min()[axis] - bounds.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* area = content_.get();
  if (!area) return;
  const engine::Rect view = viewBounds();
  const engine::Rect bounds = contentBounds();
  const float hidden = bounds.size()[axis] - view.size()[axis];
  const float wantedMin = view.min()[axis] - value * hidden;
  const float shift = wantedMin - bounds.min()[axis];
  if (std::abs(shift) < 0.0001f) return;
  Vector2 position = area->anchoredPosition();
  position[axis] += shift;
  area->setAnchoredPosition(position);
}

void ScrollRect::setNormalizedPosition(const Vector2& value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

Vector2 ScrollRect::LocalCursor(const Vector2& screen) {
  Vector2 local = screen;
  if (RectTransform* view = viewport()) RectTransformUtility::ScreenPointToLocalPointInRectangle(view, screen, local);
  return local;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  velocity_ = {0.f, 0.f};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
  pointerStart_ = LocalCursor(eventData.position);
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
  // Travel is counted from the drag's start, not from the last event, so the rubber shrinking
  // below is not applied on top of itself.
  const Vector2 travel = LocalCursor(eventData.position) - pointerStart_;
  Vector2 position = contentStart_ + travel;
  // The bounds are measured at the content's current position, so the test needs the difference to
  // the wanted one.
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  // An overshooting position now lies exactly on the edge; an elastic view gives a shrunken part
  // of the overshoot back.
  if (movementType == MovementType::Elastic) {
    const engine::Rect view = viewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.f) position[axis] -= RubberDelta(offset[axis], view.size()[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::BindScrollbar(int axis, Scrollbar* bar) {
  Binding& binding = bars_[axis];
  // The old listener goes first, or the previous bar would keep moving this content.
  if (Scrollbar* old = binding.bar.get()) old->onValueChanged.RemoveListener(binding.listener);
  binding = {};
  if (!bar) return;
  binding.bar = bar;
  // Captures a Ref instead of a bare this, so the callback can check that the view still exists.
  binding.listener = bar->onValueChanged.AddListener([self = Ref<ScrollRect>(this), axis](float value) {
    if (ScrollRect* view = self.get()) view->SetNormalizedPosition(value, axis);
  });
  bar->SetValueWithoutNotify(NormalizedPosition(axis));
}

void ScrollRect::OnDestroy() {
  BindScrollbar(0, nullptr);
  BindScrollbar(1, nullptr);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0.f, 0.f};
}

void ScrollRect::LateUpdate() {
  RectTransform* area = content_.get();
  if (!area) return;
  const float dt = Time::unscaledDeltaTime();
  // Besides having nothing to advance, a zero dt would break the velocity division below.
  if (dt <= 0.f) return;
  const Vector2 offset = CalculateOffset({0.f, 0.f});
  if (!dragging_ && (offset != Vector2(0.f, 0.f) || velocity_ != Vector2(0.f, 0.f))) {
    Vector2 position = area->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
        float speed = velocity_[axis];
        position[axis] = math::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity,
                                          std::numeric_limits<float>::infinity(), dt);
        if (std::abs(speed) < 1.f) speed = 0.f;
        velocity_[axis] = speed;
      } else if (inertia) {
        // At the default rate a speed of 1000 falls to 135 after one second, whatever the frame
        // rate.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - area->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  const Vector2 now = area->anchoredPosition();
  // The drag velocity is smoothed: at a dt of 0.02 it moves 20% of the way to the newest reading,
  // and from 0.1 upwards it takes the reading whole.
  if (dragging_ && inertia && hasPrevious_) {
    const Vector2 newVelocity = (now - previousPosition_) / dt;
    velocity_ = velocity_ + (newVelocity - velocity_) * math::Clamp01(dt * 10.f);
  }
  if (!hasPrevious_ || now != previousPosition_) {
    // The first pass just records where the content is, without telling the bars or listeners.
    const bool moved = hasPrevious_;
    previousPosition_ = now;
    hasPrevious_ = true;
    if (moved) {
      // The bars are set silently, as setValue would call back into SetNormalizedPosition.
      const Vector2 normalized = normalizedPosition();
      for (int axis = 0; axis < 2; ++axis)
        if (Scrollbar* bar = bars_[axis].bar.get()) bar->SetValueWithoutNotify(normalized[axis]);
      onValueChanged.Invoke(normalized);
    }
  }
}

}  // namespace engine::ui
