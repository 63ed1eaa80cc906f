/*
 * Dragging turns the character directly and stores each step; releasing sets the inertia flag, and
 * Update then repeats that step, shrinking it each frame, until a new drag or a tiny step clears
 * the flag.
 */
#include "items/screens/RotateCharacter.h"

#include <cmath>

#include "platform/ui/events/PointerEventData.h"

void RotateCharacter::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  if (!character && transform()->childCount() > 0) character = transform()->GetChild(0);
  pointerPrevPosition = {eventData.position.x, eventData.position.y, 0.f};
  inertia = false;
}

void RotateCharacter::OnDrag(engine::ui::PointerEventData& eventData) {
  // Moving 10 pixels right at a factor of 0.5 gives -5 degrees.
  rotationEuler = {0.f, (pointerPrevPosition.x - eventData.position.x) * rotationFactor, 0.f};
  if (character) character->Rotate(rotationEuler, engine::Space::Self);
  pointerPrevPosition = {eventData.position.x, eventData.position.y, 0.f};
}

void RotateCharacter::OnEndDrag(engine::ui::PointerEventData&) { inertia = true; }

void RotateCharacter::Update() {
  if (!inertia) return;
  if (character) character->Rotate(rotationEuler, engine::Space::Self);
  rotationEuler = engine::math::Lerp(rotationEuler, engine::Vector3{0.f, 0.f, 0.f}, dampingFactor);
  const float length = std::sqrt(rotationEuler.x * rotationEuler.x + rotationEuler.y * rotationEuler.y +
                                 rotationEuler.z * rotationEuler.z);
  // Shrinking by a share only approaches zero, so a threshold ends the turn.
  if (length < kStopBelow) inertia = false;
}
