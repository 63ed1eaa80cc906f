/*
 * Sets a notice's alpha to 1 or 0 from its animator's state, on enable and again in every late
 * update.
 */
#include "match/screen/ShotNotice.h"

void ShotNotice::Awake() { hiddenHash_ = engine::anim::Animator::StringToHash(kHiddenState); }

void ShotNotice::OnEnable() { Apply(); }

void ShotNotice::LateUpdate() { Apply(); }

bool ShotNotice::shown() const {
  // A missing or inactive animator counts as not shown.
  return animator && animator->isActiveAndEnabled() &&
         animator->GetCurrentAnimatorStateInfo(0).shortNameHash != hiddenHash_;
}

void ShotNotice::Apply() {
  if (group) group->setAlpha(shown() ? 1.f : 0.f);
}
