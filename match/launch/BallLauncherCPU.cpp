/*
 * Raises the outcome events for a shot value that is already decided, then aims the opponent's
 * ball; no table, bag or luck roll is consulted on the way. FindPercentOfScore hands the value to
 * SetupHitOrMiss, which announces the shot, moves the aim point and schedules the rim mute for
 * hits. Launch in the base class is a separate, later call, and it computes with the gravity that
 * Start sets.
 */
#include "match/launch/BallLauncherCPU.h"

#include <string>

#include "match/TraceText.h"
#include "match/ball/BallDataCPU.h"
#include "match/ball/HoopCollision.h"
#include "match/opponent/DynamicAI.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/Random.h"

BallLauncherCPU::ShootTaken BallLauncherCPU::OnPerfectScored;
BallLauncherCPU::ShootTaken BallLauncherCPU::OnBrickBall;
BallLauncherCPU::ShootTaken BallLauncherCPU::OnAirBall;
BallLauncherCPU::PlayerShootEvent BallLauncherCPU::OnPlayerShouldHit;
BallLauncherCPU::PlayerShootEvent BallLauncherCPU::OnPlayerShouldMiss;
bool BallLauncherCPU::ballLaunched = false;
engine::Ref<BallLauncherCPU> BallLauncherCPU::instance_;

namespace {

const bool registered = engine::ProcessState::RegisterReset("BallLauncherCPU", [] { BallLauncherCPU::ResetStatics(); });

}  // namespace

void BallLauncherCPU::ResetStatics() {
  OnPerfectScored.Clear();
  OnBrickBall.Clear();
  OnAirBall.Clear();
  OnPlayerShouldHit.Clear();
  OnPlayerShouldMiss.Clear();
  ballLaunched = false;
  instance_.reset();
}

BallLauncherCPU* BallLauncherCPU::Instance() { return engine::FindCachedObjectOfType(instance_); }

void BallLauncherCPU::Start() {
  gravity = kOwnGravity;
  BallLauncherBase::Start();
  ballLaunched = false;
}

void BallLauncherCPU::FindPercentOfScore(ShotValue shotValue) { SetupHitOrMiss(shotValue); }

void BallLauncherCPU::InitializeHitMissArray(int totalPoints, int shotsToThrow, int perfectBallChance,
                                            int brickBallChance, int airBallChance) {
  hitMissArray = HitMissArraysCPU(totalPoints, shotsToThrow, perfectBallChance, brickBallChance, airBallChance);
  hitMissArray.SetupCPUPlayerPoints();
}

// The events go out before the aim step, so their handlers run while the target is not yet placed
// for this shot. The player's launcher raises its hit or miss event after aiming instead.
void BallLauncherCPU::SetupHitOrMiss(ShotValue value) {
  engine::Debug::Log("SHOT VALUE: {}", value);
  if (value == ShotValues::AirBall) {
    OnAirBall.Raise();
    OnPlayerShouldMiss.Raise(currentBallIsMoneyball);
    ChangeBallTargetPosition(value, false);
  } else if (value == ShotValues::Brick) {
    OnBrickBall.Raise();
    OnPlayerShouldMiss.Raise(currentBallIsMoneyball);
    ChangeBallTargetPosition(value, false);
  } else if (value == ShotValues::Perfect) {
    OnPerfectScored.Raise();
    OnPlayerShouldHit.Raise(currentBallIsMoneyball);
    ChangeBallTargetPosition(value, true);
    MuteHoopLater();
  } else if (value > 0) {
    // Other positive values are hits without a draw: 70 scores here, where the player's launcher
    // would ask a bag.
    OnPlayerShouldHit.Raise(currentBallIsMoneyball);
    ChangeBallTargetPosition(value, true);
    MuteHoopLater();
  } else {
    // Reached by zero and by negative values other than the brick and the air ball.
    OnPlayerShouldMiss.Raise(currentBallIsMoneyball);
    ChangeBallTargetPosition(value, false);
  }
}

void BallLauncherCPU::ChangeBallTargetPosition(ShotValue value, bool isHit) {
  if (value == ShotValues::AirBall) {
    AimAirBall();
  } else if (value == ShotValues::Brick) {
    AimBrick();
  } else if (value == ShotValues::Perfect) {
    AimPerfect(MatchTuning::Get().launch.opponentPerfectRadius);
  } else if (isHit) {
    engine::Debug::Log("AI -> ZNACI TREBA DA POGODIM SAD");
    Aim(MatchTuning::Get().launch.opponentHit, false);
  } else {
    engine::Debug::Log("AI -> ZNACI TREBA DA PROMASIM SAD!!!!!");
    Aim(MatchTuning::Get().launch.opponentMiss, true);
  }
}

int BallLauncherCPU::DrawAngleOffset(int angleOffset) const {
  const MatchTuning::Launch& tuning = MatchTuning::Get().launch;
  const int stand = gameplayMode ? gameplayMode->PlayerCurrentPosition() : 0;
  // At the wide stand the requested offset is ignored, even the 0 that AimPerfect passes.
  if (stand != tuning.opponentWideStand) return BallLauncherBase::DrawAngleOffset(angleOffset);
  // The first draw picks the side, half the time each. With 55 and 85 and an excluded upper bound,
  // the offset is -85 to -56 or 55 to 84 whole degrees.
  return engine::Random::Range(0, 2) == 0 ? engine::Random::Range(-tuning.opponentWideTo, -tuning.opponentWideFrom)
                                          : engine::Random::Range(tuning.opponentWideFrom, tuning.opponentWideTo);
}

// The base calls this after the near-side turn, so the logged angle is the one used for the aim
// point.
void BallLauncherCPU::TraceAim(float angle) const {
  engine::Debug::Log("AI -> BALL COUNTER: {}, ANGLE: {}", DynamicAI::ballCounter, Trace(angle));
}

void BallLauncherCPU::MuteHoopForHitWithDelay() { HoopCollision::muteHoopForHitCPU = true; }

BallFlight* BallLauncherCPU::FlightOf(engine::physics::Rigidbody& ball) const { return ball.GetComponent<BallDataCPU>(); }

void BallLauncherCPU::OnLaunched() {
  ballLaunched = true;
  HoopCollision::ResetHoopParamsCPU();
}
