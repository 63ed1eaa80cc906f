#pragma once
// What the two launchers share: the aim point that is moved for every shot, the choice of that point on a
// circle around the rim centre, and the ballistic throw that sets the ball's velocity once.
//
// The aim circle: the angle is the approach from the shooter's stand to the rim centre, measured about the
// world's up axis from the rim centre's own direction on the ground, plus a random whole number of degrees in
// [-offset, offset), turned half round for the near side. With the rim centre on the world's forward axis
// the point lies on the far side of the rim as seen from the shooter (or on the near side).

#include <string>

#include "match/MatchTuning.h"
#include "match/launch/LaunchData.h"
#include "match/launch/ShotValue.h"
#include "match/stage/GameplayMode.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"

class BallFlight;

class BallLauncherBase : public engine::Behaviour {
 public:
  // The spin given at launch: this many times the shooter's right-hand direction, as backspin.
  static constexpr float kSpin = -1500.f;
  // A hit mutes the side's rim this long after it was decided.
  static constexpr float kMuteHoopDelay = 0.1f;

  // The ball being shot; the shooter sets it before every release.
  engine::Ref<engine::physics::Rigidbody> ballRigidbody;
  // The aim point, moved for every shot.
  engine::Ref<engine::Transform> target;
  // When set, its height is read once at start into `h`.
  engine::Ref<engine::Transform> height;
  // During a launch: the apex height above the ball.
  float h = 0.f;
  float gravity = -9.81f;
  // The shooter's court stage: where the shot comes from.
  engine::Ref<GameplayMode> gameplayMode;
  // The rim centre: the aim point's position when the launcher starts.
  engine::Vector3 targetCenterPosition{};
  // Absolute height of the apex of the next throw.
  float arcHeight = 0.f;
  bool currentBallIsMoneyball = false;
  // The last throw.
  LaunchData launchData;

  void CheckIfCurrentBallIsMoneyball();
  // Throws the ball; the shooter passes its own right-hand direction for the spin.
  void Launch(const engine::Vector3& spinVector);
  // Mutes the side's rim for the current shot.
  virtual void MuteHoopForHitWithDelay() = 0;

  // Moves the aim point onto the circle of the radius around the rim centre (see above).
  void SetTargetOnCircleWithRadius(float radius, int angleOffset, bool nearToPlayer);

 protected:
  void Start() override;

  // The ball's flight record (BallData or BallDataCPU on the ball's object).
  virtual BallFlight* FlightOf(engine::physics::Rigidbody& ball) const = 0;
  // How far the aim point is raised for the throw's computation.
  virtual float AimLift() const { return 0.f; }
  // The side's own bookkeeping once the ball flies.
  virtual void OnLaunched() = 0;
  // The random part of the aim angle for the requested offset.
  virtual int DrawAngleOffset(int angleOffset) const;
  // Trace line of the aim step.
  virtual void TraceAim(float /*angle*/) const {}

  // A throw of the tuning (see MatchTuning.h): its arc, its aim circle, or both.
  void SetArcHeight(const MatchTuning::Arc& arc);
  void SetTargetOnCircle(const MatchTuning::Circle& circle, bool nearToPlayer);
  void Aim(const MatchTuning::Throw& shot, bool nearToPlayer);
  // The aims that both sides share.
  void AimAirBall();
  void AimBrick();
  void AimPerfect(float radius);
  // Calls MuteHoopForHitWithDelay 0.1 s from now.
  void MuteHoopLater();
};
