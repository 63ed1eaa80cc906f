#pragma once
// Sits on a scroll view's content and lets the owner of the list snap it to its items: the drags that reach
// the content are passed on to the scroll view, and the owner's messages "StopSnapping" and "SnapToPosition"
// are called by name: StopSnapping on a press, SnapToPosition on a release, and both (in that order, as
// delayed calls of 0 s, so at the next pass) when a drag ends.
//
//   content->AddComponent<ScrollSnapHelper>()->Initialize(courtsController, scrollRect);

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/widgets/ScrollRect.h"

class ScrollSnapHelper : public engine::Behaviour,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
 public:
  static constexpr const char* kStopSnapping = "StopSnapping";
  static constexpr const char* kSnapToPosition = "SnapToPosition";

  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::Behaviour> behaviour;

  void Initialize(engine::Behaviour* owner, engine::ui::ScrollRect* scroll);

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};
