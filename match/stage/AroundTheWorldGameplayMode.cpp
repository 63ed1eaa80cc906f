/*
 * Leads the shooter round a closed ring of stands and hands out balls from a single pool, each
 * with its own index that wraps to 0. AcquireReference comes first, because without a shooter no
 * run is started. A move request advances playerIndex through GetNextPosition and passes that
 * stand to RunTo of the base class, which calls back into StartRotation for the turns.
 */
#include "match/stage/AroundTheWorldGameplayMode.h"

#include "match/camera/PlayerRotationHelper.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/Rigidbody.h"

engine::Vector3 AroundTheWorldGameplayMode::StandOf(int index) const {
  const int n = static_cast<int>(positionsPool.size());
  // Until the first GetNextPosition the index is -1, so GetCurrentPosition answers with the
  // shooter's own place.
  if (index < 0 || index >= n) return playerTransform ? playerTransform->position() : engine::math::zero;
  // Only the lookup is mirrored, so playerIndex counts up in both directions: with five stands
  // walked backwards, index 0 is stand 4 and index 4 is stand 0.
  engine::Transform* stand =
      positionsPool[static_cast<std::size_t>(startFromLastPosition ? n - 1 - index : index)].get();
  if (!stand) return playerTransform ? playerTransform->position() : engine::math::zero;
  return stand->position();
}

void AroundTheWorldGameplayMode::AcquireReference(engine::Ref<engine::Transform> shooter,
                                                  engine::Ref<engine::anim::Animator> animator,
                                                  std::shared_ptr<const ItemBall> ball) {
  playerRotationHelper = GetComponent<PlayerRotationHelper>();
  playerTransform = std::move(shooter);
  playerAnimator = std::move(animator);
  itemBall = std::move(ball);
  FaceHoopFromShooter();
}

engine::Vector3 AroundTheWorldGameplayMode::GetNextPosition(bool /*playerIsLeftHanded*/) {
  const int n = static_cast<int>(positionsPool.size());
  if (n == 0) {
    engine::Debug::LogError("AroundTheWorldGameplayMode: there are no stands to walk to");
    return playerTransform ? playerTransform->position() : engine::math::zero;
  }
  playerIndex += 1;
  if (playerIndex >= n) playerIndex = 0;
  return StandOf(playerIndex);
}

engine::Vector3 AroundTheWorldGameplayMode::GetCurrentPosition() { return StandOf(playerIndex); }

engine::Transform* AroundTheWorldGameplayMode::TakeNextBall() {
  const int n = static_cast<int>(ballsPool.size());
  if (n == 0) return nullptr;
  // The index is raised before it is used: from 0 in a pool of three, the balls go out as 1, 2, 0.
  // An empty entry returns null, but the index has moved on, so the next call tries the entry
  // after it.
  ballIndex += 1;
  if (ballIndex >= n) ballIndex = 0;
  engine::Transform* ball = ballsPool[static_cast<std::size_t>(ballIndex)].get();
  if (!ball) return nullptr;
  if (auto* body = ball->GetComponent<engine::physics::Rigidbody>()) body->setUseGravity(false);
  ball->SetParent(nullptr);
  return ball;
}

bool AroundTheWorldGameplayMode::CheckIfPlayerCanMove() { return true; }

void AroundTheWorldGameplayMode::OnPlayerShot(engine::Transform& /*currentBall*/) {}

void AroundTheWorldGameplayMode::OnPlayerStartedToMove(float movingSpeed, std::function<void()> onMovingFinished) {
  MovePlayerToNextPos(movingSpeed, std::move(onMovingFinished));
}

void AroundTheWorldGameplayMode::MovePlayerToNextPos(float movingSpeed, std::function<void()> onMovingFinished) {
  // Without a shooter the stand index stays where it is and the callback is not called.
  if (!playerTransform) return;
  RunTo(GetNextPosition(false), movingSpeed, std::move(onMovingFinished));
}

engine::Coroutine AroundTheWorldGameplayMode::StartRotation(const engine::Vector3& target) {
  if (!playerRotationHelper) return {};
  // The target is handed over here, before the start, since the start call takes none.
  playerRotationHelper->SetupRoutine(target);
  return playerRotationHelper->StartSetupRoutine(*this);
}

