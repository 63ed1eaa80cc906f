/*
 * Forwards drags to the scroll view and turns presses, releases and drag ends into named messages
 * to the owner. Initialize supplies both references; each is tested on its own, so a missing one
 * only switches off its own part.
 */
#include "shell/widgets/ScrollSnapHelper.h"

void ScrollSnapHelper::Initialize(engine::Behaviour* owner, engine::ui::ScrollRect* scroll) {
  behaviour = owner;
  scrollRect = scroll;
}

void ScrollSnapHelper::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  if (scrollRect) scrollRect->OnBeginDrag(eventData);
}

void ScrollSnapHelper::OnDrag(engine::ui::PointerEventData& eventData) {
  if (scrollRect) scrollRect->OnDrag(eventData);
}

void ScrollSnapHelper::OnEndDrag(engine::ui::PointerEventData& eventData) {
  // The scroll view ends its drag before the owner's stop and snap calls are queued.
  if (scrollRect) scrollRect->OnEndDrag(eventData);
  if (!behaviour) return;
  behaviour->Invoke(kStopSnapping, 0.f);
  behaviour->Invoke(kSnapToPosition, 0.f);
}

void ScrollSnapHelper::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
  if (behaviour) behaviour->SendMessage(kStopSnapping);
}

void ScrollSnapHelper::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) {
  if (behaviour) behaviour->SendMessage(kSnapToPosition);
}
