#pragma once
// What a pointer event tells its handler.

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"

namespace engine::ui {

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  int pointerId = -1;            // the finger id, or -1 for the mouse
  PointerButton button = PointerButton::Left;
  Vector2 position{0.f, 0.f};    // screen pixels
  Vector2 delta{0.f, 0.f};       // since the last event of this pointer
  Vector2 pressPosition{0.f, 0.f};
  Ref<GameObject> pointerEnter;     // the object under the pointer (the top graphic's object)
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
  Ref<GameObject> pointerDrag;      // the object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool used = false;

  void Use() { used = true; }
};

}  // namespace engine::ui
