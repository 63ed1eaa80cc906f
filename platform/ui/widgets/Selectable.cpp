/*
 * Takes a left press through the interactable and active checks to the event system's selection.
 */
#include "platform/ui/widgets/Selectable.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// Tests no state itself, so callers check first where it matters, as OnPointerDown does.
void Selectable::Select() {
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (IsInteractable() && isActiveAndEnabled()) Select();
}

void Selectable::Awake() {
  RectTransform::Ensure(gameObject());
  // A graphic assigned before Awake is kept.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
  EventSystem::current();
}

}  // namespace engine::ui
