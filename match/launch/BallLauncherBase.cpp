/*
 * Moves the aim point and throws the ball for both launchers. A shot needs ballRigidbody and
 * target set, then an aim step that fills arcHeight and places the target, then Launch, which
 * turns both into a velocity. The sides differ through virtual methods such as FlightOf and
 * AimLift.
 */
#include "match/launch/BallLauncherBase.h"

#include "match/MatchTuning.h"
#include "match/ball/BallFlight.h"
#include "match/launch/ShotGeometry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Random.h"

namespace {
// Stands where an air ball may fly long over the rim instead of short of it (the corners).
bool IsCornerStand(int stand) { return stand == 1 || stand == 5; }
}  // namespace

void BallLauncherBase::Start() {
  if (height) h = height->position().y;
  // Read before the first aim moves the target. Later circles are drawn around this stored point,
  // so offsets do not add up from shot to shot.
  if (target) targetCenterPosition = target->position();
}

void BallLauncherBase::CheckIfCurrentBallIsMoneyball() {
  BallFlight* flight = ballRigidbody ? FlightOf(*ballRigidbody) : nullptr;
  currentBallIsMoneyball = flight && flight->isMoneyball;
}

int BallLauncherBase::DrawAngleOffset(int angleOffset) const { return engine::Random::Range(-angleOffset, angleOffset); }

void BallLauncherBase::SetTargetOnCircleWithRadius(float radius, int angleOffset, bool nearToPlayer) {
  const engine::Vector3 stand = gameplayMode ? gameplayMode->GetCurrentPosition() : engine::math::zero;
  float angle = ShotGeometry::ApproachAngle(targetCenterPosition, stand);
  angle += static_cast<float>(DrawAngleOffset(angleOffset));
  // An approach of 30 with a draw of 4 gives 34, and the near side turns it to -146, the opposite
  // point of the circle.
  if (nearToPlayer) angle -= 180.f;
  TraceAim(angle);
  target->setPosition(ShotGeometry::PointOnCircle(targetCenterPosition, radius, angle, target->position().y));
}

void BallLauncherBase::SetArcHeight(const MatchTuning::Arc& arc) {
  arcHeight = arc.height + engine::Random::Range(arc.from, arc.to);
}

void BallLauncherBase::SetTargetOnCircle(const MatchTuning::Circle& circle, bool nearToPlayer) {
  SetTargetOnCircleWithRadius(circle.radius, circle.angleSpread, nearToPlayer);
}

void BallLauncherBase::Aim(const MatchTuning::Throw& shot, bool nearToPlayer) {
  SetArcHeight(shot.arc);
  SetTargetOnCircle(shot.aim, nearToPlayer);
}

void BallLauncherBase::AimAirBall() {
  const MatchTuning::Launch& tuning = MatchTuning::Get().launch;
  const int stand = gameplayMode ? gameplayMode->PlayerCurrentPosition() : 0;
  // The roll is 1 to 10, so a corner stand goes long in half the cases, while other stands, or no
  // gameplayMode, stay short.
  if (engine::Random::Range(1, 11) <= 5 || !IsCornerStand(stand)) {
    Aim(tuning.airBallShort, true);
  } else {
    Aim(tuning.airBallLong, false);
  }
}

void BallLauncherBase::AimBrick() { Aim(MatchTuning::Get().launch.brick, true); }

void BallLauncherBase::AimPerfect(float radius) {
  // Measured from the ball, so h in Launch comes out as perfectArcAbove if the ball has not moved
  // since.
  arcHeight = ballRigidbody->transform()->position().y + MatchTuning::Get().launch.perfectArcAbove;
  SetTargetOnCircleWithRadius(radius, 0, false);
}

void BallLauncherBase::MuteHoopLater() {
  Invoke("MuteHoopForHitWithDelay", kMuteHoopDelay, [this] { MuteHoopForHitWithDelay(); });
}

void BallLauncherBase::Launch(const engine::Vector3& spinVector) {
  engine::physics::Rigidbody& ball = *ballRigidbody;
  const float lift = AimLift();
  target->setPosition(target->position() + engine::math::up * lift);
  ball.setUseGravity(true);
  const engine::Vector3 from = ball.transform()->position();
  const engine::Vector3 to = target->position();
  h = arcHeight - from.y;
  launchData = ShotGeometry::CalculateLaunchData(from, to, h, gravity);
  ball.setVelocity(launchData.initialVelocity);
  // Takes the lift back out, so that it shapes the throw but does not pile up in the aim point.
  target->setPosition(target->position() - engine::math::up * lift);

  ball.AddTorque(spinVector * kSpin, engine::physics::ForceMode::VelocityChange);
  if (BallFlight* flight = FlightOf(ball)) {
    flight->DestroyBallWithDelay();
    flight->setActiveInAir(true);
  }
  OnLaunched();
}
