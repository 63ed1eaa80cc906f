#pragma once
// The engine's animation phase: updates every live animator, then runs their IK pass, in creation order.
// Added to the engine by the first animator that wakes up.

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/Ref.h"

namespace engine::anim {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  void Register(Animator* animator);

  void Animate() override;
  void IKPass() override;

 private:
  void Compact();

  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine::anim
