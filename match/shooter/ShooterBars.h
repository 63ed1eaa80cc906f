#pragma once
// What the two shooters' bar components share: the scene's wiring of a shooter (its stage, the net, the
// character's root) and its stamina bar, which loses a share of its fill over one second after every shot and
// pulses once per match when it first gets low.

#include "match/stage/GameplayMode.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Cloth.h"
#include "platform/ui/graphics/Image.h"

class ShooterBars : public engine::Behaviour {
 public:
  // The bar pulses from this fill down.
  static constexpr float kLowStamina = 0.25f;

  engine::Ref<engine::ui::Image> staminaBar;
  engine::Ref<GameplayMode> gameplayMode;
  engine::Ref<engine::physics::Cloth> net;
  // The character's root; the component's own object when left empty.
  engine::Ref<engine::Transform> playerTransform;
  bool lowStaminaAnimationActive = false;

  engine::Routine ReduceStaminaBarRoutine(float amount);

 protected:
  // Whether the bar switches to its pulse when it first gets low.
  virtual bool PulsesWhenLow() const { return true; }
  virtual void TraceStaminaStart(float /*from*/) const {}
  virtual void TraceStaminaEnd(float to) const = 0;
};
