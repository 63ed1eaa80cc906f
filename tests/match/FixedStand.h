#pragma once
// A court stage that keeps its shooter at one stand, for tests of what the launchers do from there.

#include "match/stage/GameplayMode.h"

namespace rackshot::testing {

class FixedStand : public GameplayMode {
 public:
  engine::Vector3 stand{};
  engine::Vector3 GetNextPosition(bool) override { return stand; }
  engine::Vector3 GetCurrentPosition() override { return stand; }
  void SetRotation() override {}
  void AcquireReference(engine::Ref<engine::Transform> shooter, engine::Ref<engine::anim::Animator> animator,
                        std::shared_ptr<const ItemBall> ball) override {
    playerTransform = std::move(shooter);
    playerAnimator = std::move(animator);
    itemBall = std::move(ball);
  }
  engine::Transform* TakeNextBall() override { return nullptr; }
  bool CheckIfPlayerCanMove() override { return false; }
  void OnPlayerShot(engine::Transform&) override {}
  void OnPlayerStartedToMove(float, std::function<void()>) override {}
  void OnTimerDone() override {}
};

}  // namespace rackshot::testing
