/*
 * Gives the shared launcher its own set of static shot events and switches its miss handling on
 * Tut_PlayerController::SoloTutorialPhase. While that flag is set, misses go to the drill's screen
 * through IDrillShotFeedback; otherwise a band miss falls through to the base launcher. The events
 * and the cached instance are process-wide, so ResetStatics clears them together.
 * Tut_RepositionBall brings a drill ball back and works only with the tutorial court layout.
 */
#include "tutorial/match/Tut_BallLauncher.h"

#include "match/ball/BallData.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/physics/Rigidbody.h"
#include "tutorial/match/IDrillShotFeedback.h"
#include "tutorial/match/Tut_PlayerController.h"
#include "tutorial/match/Tut_RegularGameplayMode.h"

Tut_BallLauncher::ShootTaken Tut_BallLauncher::OnPerfectScored;
Tut_BallLauncher::ShootTaken Tut_BallLauncher::OnBrickBall;
Tut_BallLauncher::ShootTaken Tut_BallLauncher::OnAirBall;
Tut_BallLauncher::PlayerShootEvent Tut_BallLauncher::OnPlayerShouldHit;
Tut_BallLauncher::PlayerShootEvent Tut_BallLauncher::OnPlayerShouldMiss;
Tut_BallLauncher::ShootTaken Tut_BallLauncher::OnLuckScored;
engine::Ref<Tut_BallLauncher> Tut_BallLauncher::instance_;

namespace {
// The constant exists for its initialiser's side effect: it hands ResetStatics to the process-wide
// reset during static initialisation.
const bool registered = engine::ProcessState::RegisterReset("Tut_BallLauncher", [] { Tut_BallLauncher::ResetStatics(); });

// Null both when no component is set and when the component does not implement the interface, so
// callers check the result.
IDrillShotFeedback* Feedback(const engine::Ref<engine::Component>& component) {
  return dynamic_cast<IDrillShotFeedback*>(component.get());
}
}  // namespace

void Tut_BallLauncher::ResetStatics() {
  OnPerfectScored.Clear();
  OnBrickBall.Clear();
  OnAirBall.Clear();
  OnPlayerShouldHit.Clear();
  OnPlayerShouldMiss.Clear();
  OnLuckScored.Clear();
  instance_.reset();
}

Tut_BallLauncher* Tut_BallLauncher::Instance() {
  Tut_BallLauncher* found = engine::FindCachedObjectOfType(instance_);
  if (!found) engine::Debug::LogError("Tut_BallLauncher: the scene has no tutorial launcher");
  return found;
}

Tut_BallLauncher::ShotEvents Tut_BallLauncher::Events() const {
  // The order must match the fields of ShotEvents: several entries share a type, so swapping two
  // of them would still compile and raise the wrong event.
  return {OnPerfectScored, OnBrickBall, OnAirBall, OnPlayerShouldHit, OnPlayerShouldMiss, OnLuckScored};
}

// The flag is read on each call, so luck may help again as soon as the drill ends.
bool Tut_BallLauncher::LuckMaySaveBandMiss() const { return !Tut_PlayerController::SoloTutorialPhase; }

// In the drill this replaces the base handling instead of adding to it. A descending bar means a
// late release: descending and slightly off gives the "release finger earlier" toast and the
// status "SlightlyLate". The notice between the two screen calls is shown even without a drill
// screen.
void Tut_BallLauncher::OnBandMiss(bool isDescendingBar, bool isSlightly) {
  if (!Tut_PlayerController::SoloTutorialPhase) {
    BallLauncher::OnBandMiss(isDescendingBar, isSlightly);
    return;
  }
  IDrillShotFeedback* feedback = Feedback(tut_UIManager);
  if (feedback) feedback->ShowToastMessage(isDescendingBar);
  ShowEarlyOrLateNotice(isDescendingBar, isSlightly);
  if (feedback) feedback->EarlyOrLateNotification(isDescendingBar, isSlightly);
}

void Tut_BallLauncher::OnBadMiss(bool isDescendingBar) {
  if (!Tut_PlayerController::SoloTutorialPhase) return;
  if (IDrillShotFeedback* feedback = Feedback(tut_UIManager)) feedback->ShowToastMessage(isDescendingBar);
}

void Tut_BallLauncher::Tut_RepositionBall(BallData& ball) {
  // Checked before the ball is touched, so a failed call leaves its body and position as they
  // were.
  auto* layout = dynamic_cast<Tut_RegularGameplayMode*>(gameplayMode.get());
  if (!layout) {
    engine::Debug::LogError("Tut_BallLauncher: a drill ball reset without the tutorial court layout; the ball stays");
    return;
  }
  auto* body = ball.GetComponent<engine::physics::Rigidbody>();
  // Gravity and speed are taken away before the move, so the ball does not carry its flight into
  // the rack; gravity returns only once it has its new parent.
  if (body) {
    body->setUseGravity(false);
    body->setVelocity(engine::math::zero);
  }
  if (ballSpawnPosition) {
    ball.transform()->setPosition(ballSpawnPosition->position());
  } else {
    engine::Debug::LogError("Tut_BallLauncher: no ball spawn position; the drill ball goes back where it lies");
  }
  layout->Tut_ReparentBall(*ball.transform());
  if (body) body->setUseGravity(true);
}
