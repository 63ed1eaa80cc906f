/*
 * Carries out the shooter's run between stands for the stages derived from it and keeps the
 * shooter facing the hoop. FaceHoopFromShooter has to run once a shooter is bound, because the
 * later turns and camera updates use the point it stores. RunTo starts PlayerMove, which goes
 * through the turns, the move, OnArrived and the callback in that order. OnTimerDone ends this
 * through canRun and the two coroutine handles, and nothing here sets canRun to true again.
 */
#include "match/stage/RunningStage.h"

#include "match/camera/PlayerRotationHelper.h"
#include "platform/engine/time/Time.h"

void RunningStage::SetRotation() {
  if (playerRotationHelper) playerRotationHelper->FindAngle(hoopPositionToLookAt);
}

void RunningStage::OnTimerDone() {
  // The run goes first: a run that waits for the turn must not go on when the turn is stopped under it.
  canRun = false;
  playerMove.Stop();
  if (playerRotationHelper) playerRotationHelper->playerRotate.Stop();
}

void RunningStage::FaceHoopFromShooter() {
  if (targetHoop && playerTransform) {
    const engine::Vector3 hoop = targetHoop->position();
    // Using the shooter's own height keeps the look direction level instead of tilting it up to
    // the hoop.
    hoopPositionToLookAt = {hoop.x, playerTransform->position().y, hoop.z};
  }
  if (playerRotationHelper) playerRotationHelper->AssignReferences(playerTransform);
}

void RunningStage::RunTo(const engine::Vector3& stand, float movingSpeed, std::function<void()> onMovingFinished) {
  const engine::Vector3 from = playerTransform->position();
  const engine::Vector3 target{stand.x, from.y, stand.z};
  currentDistance = engine::math::Distance(from, stand);
  playerMove = StartCoroutine(PlayerMove(target, movingSpeed, std::move(onMovingFinished)));
}

engine::Routine RunningStage::PlayerMove(engine::Vector3 target, float movingSpeed,
                                         std::function<void()> onMovingFinished) {
  engine::Coroutine turn = StartRotation(target);
  co_await turn;
  // A distance of 11 at speed 2 takes 11 / 5.5 / 2 = 1 second.
  const float duration = currentDistance / kRunningDistancePerSecond / movingSpeed;
  float t = 0.f;
  const engine::Vector3 start = playerTransform->position();
  if (playerAnimator) playerAnimator->Play(RunState());
  while (t < 1.f && canRun) {
    playerTransform->setPosition(
        {engine::math::Lerp(start.x, target.x, t), start.y, engine::math::Lerp(start.z, target.z, t)});
    if (playerRotationHelper) playerRotationHelper->UpdateCameraRotation(hoopPositionToLookAt);
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime() / duration;
  }
  // Tested before the snap below, so that a stopped shooter is not moved onto the stand.
  if (!canRun) {
    if (playerAnimator) playerAnimator->SetTrigger("FinishSwitchPos");
    co_return;
  }
  // The last step can take t past 1 without a move for it, so the exact stand position is set
  // here.
  playerTransform->setPosition(target);
  if (playerAnimator) playerAnimator->SetTrigger("FinishSwitchPos");
  if (playerRotationHelper) playerRotationHelper->UpdateCameraRotation(hoopPositionToLookAt);
  turn = StartRotation(hoopPositionToLookAt);
  co_await turn;
  OnArrived();
  if (onMovingFinished) onMovingFinished();
}
