#pragma once
// A pressable control. A click (press and release over it) calls the onClick listeners when the button is
// active and interactable; code can call them at any time with onClick.Invoke().

#include "platform/ui/events/Action.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  Action<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
