#pragma once
// The tutorial's court layout: the row of racks on working clones of the preset racks, rebuilt at every
// set-up so that every replay starts with full racks, and the solo drill's rack with its endless balls.
//
// The racks' holder (racksHolder, the parent of the preset racks) holds the preset racks first, then their
// working clones (each set-up puts the new clones where the old ones were), then the drill rack, at child 10
// once the clones exist (five preset racks). The drill rack is a rack like the others: its ball holder (child 0,
// child 0) gives the drill's balls and takes them back. A set-up also drops the previous clones' shot balls
// still waiting for a refill, so that no rack of a replay gets more than its balls; drill balls never wait for
// a refill (their own reset takes them back to the drill rack).

#include <vector>

#include "match/stage/RegularGameplayMode.h"

class ShooterBase;

class Tut_RegularGameplayMode : public RegularGameplayMode {
 public:
  // The working clones of the preset racks (racksPositions), in walking order; built from rackTemplate at
  // each preset's position and rotation.
  std::vector<engine::Ref<engine::Transform>> racksPositionsTemp;

  // The drill spot: the drill rack's (tutorialRack's) left-hand or right-hand stand, the walk at the middle
  // rack. Tut_TakeNextBall and Tut_ReparentBall (the row's) take and give back the drill rack's balls; this
  // and Tut_ResetEverything are the tutorial layout's own versions of the row's drill hooks.
  engine::Vector3 Tut_GetCentralPosition();
  // The match's start: the walk from the end playerDecrement picks, every clone shown.
  void Tut_ResetIndexAndActivateRacks();
  // A replay: facing angles, counters and new full clones.
  void Tut_ResetEverything();
  void ActivateRacks();

  // A tutorial shooter's layout; null with an error line when the shooter's layout is another.
  static Tut_RegularGameplayMode* Of(const ShooterBase& shooter);
  // A tutorial shooter's start of the match: playing again, "Idle", a fresh walk with every rack shown, an
  // empty hand.
  static void PrepareForMatch(ShooterBase& shooter);

  void OnPlayerStartedToMove(float movingSpeed, std::function<void()> onMovingFinished) override;
  // A drill ball stays out of the refill pool: its own reset takes it back to the drill rack.
  void OnPlayerShot(engine::Transform& currentBall) override;

 protected:
  const std::vector<engine::Ref<engine::Transform>>& Racks() const override { return racksPositionsTemp; }
  void SetupRacks() override;
  engine::Coroutine StartRotation(const engine::Vector3& target) override;

 private:
  // Shot balls of the previous clones waiting for a refill.
  void ClearPool();
};
