/*
 * Changes the state, then the check graphic, then calls the listeners, so they find both in
 * agreement.
 */
#include "platform/ui/widgets/Toggle.h"

namespace engine::ui {

void Toggle::setIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  ShowState();
  onValueChanged.Invoke(isOn_);
}

// Refreshes the graphic even when the value is unchanged, unlike setIsOn.
void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowState();
}

void Toggle::setGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* check = graphic_.get()) check->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  setIsOn(!isOn_);
}

}  // namespace engine::ui
