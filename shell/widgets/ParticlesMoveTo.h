#pragma once
// A particle effect that flies from a start transform to a destination on the screen (coins to the header).
// Every activation starts one flight; at the end the effect waits half a second and deactivates itself.
// While the game is paused or slowed the flight runs on real time, so it always completes.
//
//   coinEffect->MoveTo(pressedButton->transform());

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"

class ParticlesMoveTo : public engine::Behaviour {
 public:
  static constexpr float kLingerSeconds = 0.5f;

  float timeToMove = 1.f;
  engine::Ref<engine::GameObject> destination;

  engine::Transform* StartPosition() const { return startPosition.get(); }
  void setStartPosition(engine::Transform* start) { startPosition = start; }

  // Sets the start and activates the effect; a flight under way keeps going, the start applies to the next.
  void MoveTo(engine::GameObject* start);
  void MoveTo(engine::Transform* start);

  void OnEnable() override;

 private:
  engine::Routine Fly();

  engine::Ref<engine::Transform> startPosition;
};
