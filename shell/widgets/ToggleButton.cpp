#include "shell/widgets/ToggleButton.h"

#include <utility>

#include "platform/engine/objects/Transform.h"

void ToggleButton::OnClick() {
  state = !state;
  SetToggleGraphics();
  // A copy: a listener may destroy the switch while the others are still to hear the state.
  const bool newState = state;
  if (onClick) onClick->Invoke(newState);
}

void ToggleButton::SetToggleGraphics() {
  if (onText) onText->setColor(state ? activeText : inactiveText);
  if (offText) offText->setColor(state ? inactiveText : activeText);
  const engine::Ref<engine::ui::RectTransform>& place = state ? onPosition : offPosition;
  if (!statePosition || !place) return;
  // The place's world position as the layout has it now, not as of the last layout pass.
  place->SyncChain();
  statePosition->transform()->setPosition(place->transform()->position());
}

void ToggleButton::InitializeButton(bool newState, std::function<void(bool)> listener) {
  if (!onClick) onClick = std::make_unique<EventBool>();
  state = newState;
  SetToggleGraphics();
  if (listener) onClick->AddListener(std::move(listener));
}

void ToggleButton::OnDestroy() {
  // The scene's own listeners go with the event itself when the component is freed.
  if (onClick) onClick->RemoveAllListeners();
}
