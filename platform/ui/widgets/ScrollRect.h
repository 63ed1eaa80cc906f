#pragma once
// A scroll view: a content rectangle moved inside a viewport by drags, with inertia after release.
//
// Drags move the content by the pointer's travel (in viewport units). After release the content keeps the
// release velocity, which decays by `decelerationRate` per second (velocity *= rate^dt, stopping below 1 unit
// per second). Elastic views spring back past their edges; clamped views stop at them. The view runs on
// unscaled time. Normalized positions run from 0 (left, bottom) to 1 (right, top). Drag events that reach
// another object (a content helper, say) can be passed on with OnBeginDrag/OnDrag/OnEndDrag.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/events/Action.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Scrollbar.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  Action<Vector2> onValueChanged;  // the normalized position, after each move

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* content) { content_ = content; }
  // The visible area; the scroll view's own rectangle when not set.
  RectTransform* viewport() const;
  void setViewport(RectTransform* viewport) { viewport_ = viewport; }

  // Bars kept in step with the normalized position; moving a bar moves the content.
  Scrollbar* horizontalScrollbar() const { return bars_[0].bar.get(); }
  void setHorizontalScrollbar(Scrollbar* bar) { BindScrollbar(0, bar); }
  Scrollbar* verticalScrollbar() const { return bars_[1].bar.get(); }
  void setVerticalScrollbar(Scrollbar* bar) { BindScrollbar(1, bar); }

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  const Vector2& velocity() const { return velocity_; }
  void setVelocity(const Vector2& velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {0.f, 0.f}; }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(const Vector2& value);
  float horizontalNormalizedPosition() { return NormalizedPosition(0); }
  void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() { return NormalizedPosition(1); }
  void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  // The content's bounds and the view's, in viewport units.
  engine::Rect contentBounds();
  engine::Rect viewBounds();

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(float value, int axis);
  Vector2 CalculateOffset(const Vector2& delta);
  void SetContentAnchoredPosition(Vector2 position);
  Vector2 LocalCursor(const Vector2& screen);
  void BindScrollbar(int axis, Scrollbar* bar);

  struct Binding {
    Ref<Scrollbar> bar;
    Action<float>::ListenerId listener = 0;
  };
  Binding bars_[2];

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_{0.f, 0.f};
  bool dragging_ = false;
  Vector2 pointerStart_{0.f, 0.f};
  Vector2 contentStart_{0.f, 0.f};
  Vector2 previousPosition_{0.f, 0.f};
  bool hasPrevious_ = false;
};

}  // namespace engine::ui
