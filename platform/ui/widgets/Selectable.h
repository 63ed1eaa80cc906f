#pragma once
// Base of the controls a player can press: the interactable switch (and that of the canvas groups above),
// and selection through the event system. Pressing an interactable control selects it.

#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/graphics/Graphic.h"

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

namespace engine::ui {

class Selectable : public Behaviour, public IPointerDownHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  // Its own switch and every canvas group above it allow interaction.
  bool IsInteractable() const;
  // Makes it the event system's selected object.
  void Select();

  // The graphic that shows its state (usually the image on the same object).
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void setTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

  void OnPointerDown(PointerEventData& eventData) override;
  void Awake() override;

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine::ui
