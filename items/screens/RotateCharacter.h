#pragma once
// The area over the customization screen's preview: dragging across it turns the character about its upright
// axis, and after the release the turn runs on, slowing down frame by frame until it stops.
//
// Scene set-up: character (else the first child of this object at the first drag), rotationFactor (degrees per
// pixel) and dampingFactor (the share of the turn lost each frame).

#include "platform/engine/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/events/EventHandlers.h"

class RotateCharacter : public engine::Behaviour,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
 public:
  static constexpr float kStopBelow = 0.01f;

  engine::Ref<engine::Transform> character;
  float rotationFactor = 0.5f;
  float dampingFactor = 0.1f;
  engine::Vector3 pointerPrevPosition{0.f, 0.f, 0.f};
  engine::Vector3 rotationEuler{0.f, 0.f, 0.f};  // the last step, in degrees
  bool inertia = false;

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

 protected:
  // One step per frame, whatever the frame's length.
  void Update() override;
};
