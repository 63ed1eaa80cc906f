#pragma once
// An on/off control. A click flips it; a change of state calls onValueChanged with the new state and shows
// or hides the check graphic.

#include "platform/engine/objects/Ref.h"
#include "platform/ui/events/Action.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Action<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  // The check mark, enabled while the toggle is on.
  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ShowState();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
};

}  // namespace engine::ui
