#pragma once
// The opponent's launcher. It receives a decided shot value from the opponent's decision object, raises the
// outcome events, then aims and throws. It computes its throws for a gravity of -9.97 while the ball flies
// under the world's -9.81, and does not lift its aim point.
//
// Aims: a perfect goes for the rim centre itself; a clean hit 1.5 cm in front of it; a miss short of the near
// rim; air balls and bricks as the player's. At stand 3 the random part of the aim angle is 55..85 degrees to
// one side or the other, whatever the outcome.

#include <functional>

#include "match/launch/BallLauncherBase.h"
#include "match/opponent/HitMissArraysCPU.h"
#include "platform/engine/Event.h"

class BallLauncherCPU : public BallLauncherBase {
 public:
  using ShootTaken = engine::Event<>;
  using PlayerShootEvent = engine::Event<bool /*isMoneyball*/>;

  static constexpr float kOwnGravity = -9.97f;

  static ShootTaken OnPerfectScored;
  static ShootTaken OnBrickBall;
  static ShootTaken OnAirBall;
  static PlayerShootEvent OnPlayerShouldHit;
  static PlayerShootEvent OnPlayerShouldMiss;
  // An opponent ball is in flight.
  static bool ballLaunched;

  // The opponent's planned shots of the match (built at match start, read by nothing).
  HitMissArraysCPU hitMissArray;

  static BallLauncherCPU* Instance();

  void FindPercentOfScore(ShotValue shotValue);
  // A new plan with these values, filled at once.
  void InitializeHitMissArray(int totalPoints, int shotsToThrow, int perfectBallChance, int brickBallChance,
                              int airBallChance);
  void MuteHoopForHitWithDelay() override;

  static void ResetStatics();

 protected:
  void Start() override;

  BallFlight* FlightOf(engine::physics::Rigidbody& ball) const override;
  void OnLaunched() override;
  int DrawAngleOffset(int angleOffset) const override;
  void TraceAim(float angle) const override;

 private:
  void SetupHitOrMiss(ShotValue value);
  void ChangeBallTargetPosition(ShotValue value, bool isHit);

  static engine::Ref<BallLauncherCPU> instance_;
};
