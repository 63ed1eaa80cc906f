#pragma once
// The ring of stands: the shooter runs to the next stand after every shot and takes the balls of one pool in
// turn. Nothing is refilled; the pool's balls are taken again from its start, wherever their own reset left
// them. The stands are not numbered (playerCurrentPosition stays 0).

#include <functional>
#include <memory>
#include <vector>

#include "match/stage/RunningStage.h"

class AroundTheWorldGameplayMode : public RunningStage {
 public:
  // Walk the ring backwards, from its last stand.
  bool startFromLastPosition = false;
  std::vector<engine::Ref<engine::Transform>> positionsPool;
  std::vector<engine::Ref<engine::Transform>> ballsPool;
  int playerIndex = -1;
  int ballIndex = 0;

  engine::Vector3 GetNextPosition(bool playerIsLeftHanded) override;
  engine::Vector3 GetCurrentPosition() override;
  void AcquireReference(engine::Ref<engine::Transform> shooter, engine::Ref<engine::anim::Animator> animator,
                        std::shared_ptr<const ItemBall> ball) override;
  engine::Transform* TakeNextBall() override;
  bool CheckIfPlayerCanMove() override;
  void OnPlayerShot(engine::Transform& currentBall) override;
  void OnPlayerStartedToMove(float movingSpeed, std::function<void()> onMovingFinished) override;

 protected:
  engine::Coroutine StartRotation(const engine::Vector3& target) override;
  const char* RunState() const override { return "Running"; }

 private:
  void MovePlayerToNextPos(float movingSpeed, std::function<void()> onMovingFinished);
  engine::Vector3 StandOf(int index) const;
};
