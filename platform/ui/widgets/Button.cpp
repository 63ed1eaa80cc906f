/*
 * Passes left clicks on to onClick; the checks here do not guard direct Invoke calls.
 */
#include "platform/ui/widgets/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
