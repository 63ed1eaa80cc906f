/*
 * Lowers the stamina bar frame by frame over about one second, then starts the low-stamina pulse
 * if it is due.
 */
#include "match/shooter/ShooterBars.h"

#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/time/Time.h"

engine::Routine ShooterBars::ReduceStaminaBarRoutine(float amount) {
  if (!staminaBar) co_return;
  const float from = staminaBar->fillAmount();
  // The end value is fixed at the start: a fill of 0.3 with an amount of 0.1 ends at 0.2, which is
  // under kLowStamina and starts the pulse.
  const float to = from - amount;
  TraceStaminaStart(from);
  float t = 0.f;
  while (t < 1.f) {
    if (staminaBar) staminaBar->setFillAmount(engine::math::Lerp(from, to, t));
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  if (!staminaBar) co_return;
  staminaBar->setFillAmount(to);
  TraceStaminaEnd(to);
  if (!PulsesWhenLow() || lowStaminaAnimationActive || staminaBar->fillAmount() > kLowStamina) co_return;
  engine::Transform* parent = staminaBar->transform()->parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  if (auto* pulse = grandparent ? grandparent->gameObject()->GetComponent<engine::anim::Animator>() : nullptr) {
    pulse->Play("StaminaPulsingIdle");
  }
  // Set even when no animator was found, so later reductions do not search again.
  lowStaminaAnimationActive = true;
}
