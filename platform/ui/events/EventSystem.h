#pragma once
// The UI's input side: the selected object, the pointer hit test and the pointer and drag events.
//
// It is an engine system (one per engine, made by the first UI component or the first call to current()).
// Each frame, right after input is sampled, it lays out the UI and processes the primary pointer:
//   press   -> the top graphic under the pointer decides the target; pointer-down goes to it or its nearest
//              handling ancestor, which becomes the pressed object (or the nearest click handler); the
//              selection is cleared unless the press lands on the selected object's handler.
//   move    -> once the pointer is `pixelDragThreshold` pixels from the press, begin-drag, then drag events
//              go to the nearest drag handler.
//   release -> pointer-up to the pressed object; a click when the release is over that same object; end-drag.
// The hit test walks the drawing order from the top: graphics that are active, enabled, raycast targets, on a
// screen-space canvas with a GraphicRaycaster, under no canvas group that lets taps through. The first graphic
// containing the point is the hit, whether or not it handles anything (a covering panel blocks what is below).

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/DrawOrder.h"
#include "platform/ui/events/PointerEventData.h"

namespace engine::ui {

class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
};

class EventSystem final : public EngineSystem {
 public:
  // The running engine's event system, made on first use; null when no engine runs.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the old object (its deselect handlers run) and selects the new one.
  void SetSelectedGameObject(GameObject* object);
  // The object the pointer pressed last (the one that took the press, else the one under the pointer).
  GameObject* lastPressedGameObject() const { return lastPressed_.get(); }

  // Whether the pointer is over a UI graphic that catches hits. -1 is the mouse pointer, which stays where it
  // was last seen; a finger id is that touch, while it lasts (false once it is gone).
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Every graphic hit at the screen point, top first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  std::optional<RaycastResult> RaycastTop(Vector2 screenPoint) const;

  int pixelDragThreshold = 10;
  // The pointer's state as of the last processed frame.
  const PointerEventData& pointer() const { return pointer_; }
  bool isPointerPressed() const { return pressed_; }

  void SampleInput() override;
  void EndOfFrame() override;

 private:
  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  // The top hit at the point; with `all`, every hit is added to it as well, top first.
  std::optional<RaycastResult> Raycast(Vector2 screenPoint, std::vector<RaycastResult>* all) const;

  Ref<GameObject> selected_;
  Ref<GameObject> lastPressed_;
  bool selecting_ = false;
  PointerEventData pointer_;
  bool pressed_ = false;
  mutable DrawOrder drawOrder_;  // kept between hit tests, so that they do not allocate
  mutable int raycasting_ = 0;
};

}  // namespace engine::ui
