#pragma once
// The row of racks: the shooter empties a rack (its first `numberOfBallsInRack` balls, the last of them a
// money ball), runs to the next rack and the rack just left is refilled with the balls shot from it. The walk
// goes up and down the row, visiting each end once per pass.
//
// Rack layout: child 0 of a rack has a child 0, the ball holder, whose children are the balls in taking order;
// child 2 of the rack is the right-hand stand, child 5 the left-hand stand. A ball's child 0 has a child 0 with
// the ball's mesh renderer.

#include <functional>
#include <memory>
#include <vector>

#include "match/stage/RunningStage.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Template.h"
#include "platform/render/Material.h"

class RegularGameplayMode : public RunningStage {
 public:
  // Between two balls put back into a rack.
  static constexpr float kRefillIntervalSeconds = 0.3f;
  // Children of a rack.
  static constexpr int kRightHandStand = 2;
  static constexpr int kLeftHandStand = 5;
  // Child of the rack holder's parent that is the tutorial's drill rack.
  static constexpr int kTutorialRackChild = 10;
  // The rack the tutorial's drill is shot from (0-based).
  static constexpr int kTutorialRackIndex = 2;

  // The racks are the scene's racksPositions; false: they are built from rackTemplate.
  bool usePresetRacks = true;
  int numberOfRacks = 5;
  // Balls used per rack; further balls of a rack are hidden.
  int numberOfBallsInRack = 5;
  // The walk currently goes backwards; its scene value also picks the end the walk starts from.
  bool playerDecrement = false;
  // The equipped ball's look is not applied.
  bool tutorial = false;
  engine::Template rackTemplate;
  engine::Ref<engine::Transform> racksHolder;
  // The racks in walking order.
  std::vector<engine::Ref<engine::Transform>> racksPositions;
  // Its children give the place of each built rack, in order.
  engine::Ref<engine::Transform> customRacksHolder;
  // The balls shot from the current rack, until the refill.
  engine::Ref<engine::Transform> tempBallsPool;
  std::shared_ptr<engine::Material> moneyballMaterial;
  int playerIndex = -1;
  int ballsElapsed = 0;
  // The rack just left, to be refilled.
  int previousIndex = 0;
  // The scene's pre-placed racks were already removed in this scene.
  static bool initialRackAlreadyDestroyed;
  engine::Ref<engine::Transform> tutorialRack;
  // The hand last passed to GetNextPosition.
  bool playerIsLeftHanded = false;

  engine::Vector3 GetNextPosition(bool playerIsLeftHanded) override;
  engine::Vector3 GetCurrentPosition() override;
  void AcquireReference(engine::Ref<engine::Transform> shooter, engine::Ref<engine::anim::Animator> animator,
                        std::shared_ptr<const ItemBall> ball) override;
  engine::Transform* TakeNextBall() override;
  bool CheckIfPlayerCanMove() override;
  void OnPlayerShot(engine::Transform& currentBall) override;
  void OnPlayerStartedToMove(float movingSpeed, std::function<void()> onMovingFinished) override;

  bool CheckForNewRack();
  void ReparentBallToTempPool(engine::Transform& ball);
  // Starts putting the balls shot from the rack just left back into it.
  void ResetRack();
  engine::Routine ResetRackRoutine();

  // Tutorial drill hooks.
  engine::Vector3 Tut_GetCentralPosition();
  engine::Transform* Tut_TakeNextBall();
  void Tut_ReparentBall(engine::Transform& ball);
  void Tut_ResetIndex();
  void Tut_ResetEverything();
  void SetPreviousPlayerIndex();

  // The ball holder of a rack (null when the rack or its holder is missing).
  static engine::Transform* BallHolder(engine::Transform* rack);
  // Takes the holder's first ball out of it, its gravity off; null when it holds none.
  static engine::Transform* TakeFirstBall(engine::Transform* holder);

 protected:
  void OnDestroy() override;
  engine::Coroutine StartRotation(const engine::Vector3& target) override;
  const char* RunState() const override { return "RunVariants"; }
  void OnArrived() override { ResetRack(); }

  // The racks every rack operation works on, in walking order (the scene's racks).
  virtual const std::vector<engine::Ref<engine::Transform>>& Racks() const { return racksPositions; }
  // Makes the racks when they are not preset.
  virtual void SetupRacks();
  void SetupBallsInRacks();
  // The walk's first index for the row's length and direction.
  int StartIndex() const;
  engine::Transform* Rack(int index) const;
  engine::Vector3 StandOf(int index) const;

 private:
  void Initialize();
  void MovePlayerToNextPos(float movingSpeed, std::function<void()> onMovingFinished);
};
