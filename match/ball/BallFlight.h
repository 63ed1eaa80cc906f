#pragma once
// What every shot ball knows about its flight and how it finds out whether it scored. A player's ball
// (BallData) and an opponent's (BallDataCPU) differ only in whose events they raise, which sound a basket
// makes and how they are put away; the zone steps are the same:
//   "AboveHoop"      the ball may score from now on;
//   "CheckScore"     having passed above the hoop and not scored yet, the ball scores: a hit with its points
//                    (2 for a money ball), the side's basket sound, and for a money ball also the money-ball
//                    event;
//   "PotentialMiss"  an unscored ball that falls through raises a miss (every falling entry does).
// A ball with no result 5 s after its launch counts as a miss and is then reset into its rack (a ball that
// must not be destroyed) or destroyed.

#include "match/audio/SoundsGameplay.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"
#include "platform/physics/Rigidbody.h"

class BallFlight : public engine::Behaviour {
 public:
  // How long after its launch a ball without a result counts as a miss and is put away.
  static constexpr float kFlightEndSeconds = 5.f;

  int score = 1;
  bool isMoneyball = false;
  // The rack or stand the ball belongs to and its place in the rack; the events only pass them on.
  int positionIndex = 0;
  int ballIndex = 0;
  // Reset into the rack after a shot instead of being destroyed.
  bool notDestroyable = false;
  // Passed the zone above the hoop during this flight.
  bool canScore = false;
  // Went through the net during this flight.
  bool scored = false;
  // A hit or miss was raised for this flight.
  bool eventSent = false;
  engine::Ref<engine::physics::Rigidbody> rigidbody;

  int Score() const { return score; }
  void setScore(int value) { score = value; }
  const engine::Vector3& startLocalPosition() const { return startLocalPosition_; }
  bool activeInAir() const { return activeInAir_; }
  void setActiveInAir(bool value) { activeInAir_ = value; }

  // The last ball of a rack: worth two points.
  void ConvertToMoneyball();
  // Called at launch: the flight ends 5 s later (ResetBall or CheckForEventAndDestroy by name).
  void DestroyBallWithDelay();
  // The end of a destroyable ball's flight: the miss if nothing was raised, then the ball goes.
  void CheckForEventAndDestroy();
  // The end of a rack ball's flight: the miss if nothing was raised, then the ball is put back.
  void ResetBall();

  // The zone step, for a zone by its tag.
  void OnZoneEntered(const std::string& tag);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::physics::Collider* other) override;

  // The side's events and state.
  virtual bool HasHitListeners() const = 0;
  virtual void RaiseHit() = 0;
  virtual bool HasMissListeners() const = 0;
  virtual void RaiseMiss() = 0;
  virtual bool HasMoneyballListeners() const = 0;
  virtual void RaiseMoneyball() = 0;
  virtual void ClearSideLaunched() = 0;
  virtual SoundsGameplay BasketSound() const = 0;
  // After the flags, velocities and pose of a reset: the side's own way of putting the ball away.
  virtual void FinishReset() = 0;

  engine::Vector3 startLocalPosition_{};

 private:
  void SendMiss();

  bool activeInAir_ = false;
};
