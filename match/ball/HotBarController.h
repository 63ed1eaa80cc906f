#pragma once
// The player's fireball bar: a streak meter on the match screen. Hits fill it; at `requiredShotsForHotBar`
// hits the fireball starts and every following shot is perfect. Without `fireEffectOnDuration` the next hit
// ends it (that hit does not count towards the next bar); with it, it lasts 0.5 s plus
// `durationForFireEffect` seconds whatever happens. With `shotsInRowRequiredToTriggerEffect` a miss empties
// the bar. Points are not multiplied.

#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/graphics/Image.h"

class HotBarController : public engine::Behaviour {
 public:
  using FireballEvent = engine::Event<>;

  static bool fireEffectActive;
  int requiredShotsForHotBar = 3;
  bool fireEffectOnDuration = false;
  int durationForFireEffect = 10;
  bool shotsInRowRequiredToTriggerEffect = false;
  engine::Ref<engine::ui::Image> durationFireBar;
  engine::Ref<engine::ui::Image> durationFireBarFrame;
  engine::Ref<engine::GameObject> fireParticle;
  engine::Ref<engine::anim::Animator> fireAnimator;
  engine::Ref<engine::ParticleSystem> scoreEffect;
  static FireballEvent OnFireballStart;
  static FireballEvent OnFireballEnd;
  int shotsNumberForHotBar = 0;

  void OnHitForFireBar(int increment, int positionIndex, int ballIndex);
  void OnMissForFireBar(int positionIndex, int ballIndex);
  void DisableFireballEffects();

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine DurationCountdown();
  void ShowFireball();

  engine::Subscription hit_;
  engine::Subscription miss_;
};
