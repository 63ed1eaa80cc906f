/*
 * Runs the animators' update and IK passes over one list kept in registration order. Animate drops
 * dead references before walking the list; IKPass walks it again and repeats the tests, because
 * events may have destroyed or disabled an animator in between.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace engine::anim {

void AnimationSystem::Register(Animator* animator) {
  // A second registration is ignored, so an animator is not updated twice in a frame.
  for (const auto& known : animators_)
    if (known.get() == animator) return;
  animators_.emplace_back(animator);
}

void AnimationSystem::Compact() {
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a; }),
                   animators_.end());
}

void AnimationSystem::Animate() {
  Compact();
  // Animators made by an event during this phase start in the next frame.
  const std::size_t count = animators_.size();
  // Walks by index, because an event may register an animator and make the vector reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i].get();
    if (animator && animator->isActiveAndEnabled() && !animator->isBeingDestroyed()) animator->AnimationUpdate();
  }
}

void AnimationSystem::IKPass() {
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i].get();
    if (animator && animator->isActiveAndEnabled() && !animator->isBeingDestroyed()) animator->RunIKPass();
  }
}

}  // namespace engine::anim
