#pragma once
// What the player's shooter and the opponent's share: the character on court that takes a ball from its
// stage, jumps, releases and runs between stands, driven by the animation events of its character's clips.
//
// The shot cycle:
//   GetBall            the pick-up trigger (or, around the world, the ball at once)
//   TakeBall           event of the pick-up clip: the ball goes into the hand, the hand's IK weight rises
//   (jump)             the side's own start of the jump: a press, or the opponent's schedule
//   StartFillingPrecisionBar   event of the jump clip: the power bar starts (with a random offset)
//   ShootEnabled / ShootDisabled   events of the jump clip: the release window opens and closes
//   ShootMethod        the release: the release layer fades in, the release trigger, RealShot 0.07 s later
//   RealShot           the ball leaves the hand and the side's launcher throws it; then the next ball 0.5 s
//                      later, or the run to the next stand 1 s later
//   TurnOffShootLayer  event of the release clip: the release layer fades out
// Time-up stops input, shots and runs; the time-up pose follows 1 s later. Nothing that was already due is
// cancelled: a release made just before time-up is still launched.

#include <memory>
#include <string>

#include "match/stage/GameplayMode.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Cloth.h"

class ShootingManagerBase;
class SkillsConfigSO;
class ItemBall;

class ShooterBase : public engine::Behaviour {
 public:
  // Seconds from the bar's start to its top before the power-bar modifier.
  static constexpr float kBaseTimeForPerfectShot = 0.272f;
  // The bar starts up to this much early or late.
  static constexpr float kBarStartJitter = 0.06f;
  static constexpr float kRealShotDelay = 0.07f;
  static constexpr float kNextBallDelay = 0.5f;
  static constexpr float kMoveDelay = 1.f;
  static constexpr float kIdleDelay = 1.f;
  static constexpr float kHandWeightUpSeconds = 0.35f;
  static constexpr float kHandWeightDownSeconds = 0.2f;

  engine::Ref<engine::anim::Animator> playerAnimator;
  // The ball the hand and the head aim at; cleared when a run starts and at time-up.
  engine::Ref<engine::Transform> targetObject;
  // The hand targets on the rig; the ball is carried under the parent of the one chosen as handIK.
  engine::Ref<engine::GameObject> IKTargetBallForRightHand;
  engine::Ref<engine::GameObject> IKTargetBallForLeftHand;
  engine::Ref<engine::GameObject> leftElbow;
  engine::Ref<engine::GameObject> rightElbow;
  // The character's root, moved on court.
  engine::Ref<engine::Transform> playerTransform;
  engine::Ref<GameplayMode> gameplayMode;
  engine::Ref<engine::GameObject> currentBall;
  engine::Ref<engine::physics::Cloth> net;
  bool IKIsActive = true;
  float handWeight = 0.f;
  bool shootEnabled = false;
  bool shooting = false;
  bool hasBall = false;
  bool gameOver = false;
  bool shootTaken = false;
  bool isLeftHand = false;
  engine::Ref<engine::GameObject> handIK;
  int shootingLayerIndex = 0;
  float powerBarPrecision = 0.f;
  float timeForPerfectShot = kBaseTimeForPerfectShot;
  // Game time from which the bar counts, with its random offset.
  double shootEnabledTime = 0.0;
  bool redColorSet = false;
  float currentPlayerSpeed = 0.f;
  int totalSpeedSkill = 0;
  int totalStaminaSkill = 0;
  int initialStaminaProgressBarRefValue = 0;
  float substractValueStamina = 0.f;
  int staminaBarReduceAmount = 0;
  float runningSpeedAnimator = 1.f;
  float minRunningSpeedAnimator = 0.5f;
  float maxRunningSpeedAnimator = 0.f;
  float substractValueRunningSpeedAnimator = 0.f;
  float runningSpeed = 0.f;
  float runBlend = 0.f;
  float maxAbsoluteSpeed = 0.f;
  float minAbsoluteSpeed = 0.f;
  // Forces the left-hand set-up.
  bool LeftHand = false;

  engine::anim::Animator* PlayerAnimator() const { return playerAnimator.get(); }

  // The hand: its triggers, its IK target and its release layer.
  void SetupPreferredHand(bool left);
  // Puts the shooter at its first stand, facing the hoop.
  virtual void InitSetPosition();
  // Fetches the next ball (also the target of the delayed call after a shot and of the run's arrival).
  void GetBall();
  // Time is up (the match clock's finish).
  void TimerDone();
  virtual void MoveToNextPos();

  // Animation events.
  virtual void TakeBall() = 0;
  void StartFillingPrecisionBar();
  virtual void ShootEnabled();
  void ShootDisabled();
  void TurnOffShootLayer();

  virtual void ShootMethod() = 0;
  virtual void RealShot() = 0;

  void OnAnimatorIK(int layerIndex) override;

  // Dormant helpers over the side's rack holder's own racks: aim at its current ball, stand at a rack.
  void SetIKTarget();
  void SetPlayerPositionOnIndex(int index);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The side's trigger hashes.
  virtual int GetBallHash() const = 0;
  virtual int JumpHash() const = 0;
  virtual int ShootHash() const = 0;
  virtual void SetHashes(int getBall, int jump, int shoot) = 0;
  // Which hand the stage's stands are chosen for when the shooter is placed.
  virtual bool PlacesLeftHanded() const { return false; }
  // Which pair of the net's sphere colliders the side's ball goes into.
  virtual std::size_t NetPairIndex() const = 0;
  // The side's rack holder of the scene.
  virtual ShootingManagerBase* RackHolder() const = 0;
  // The ball the shooter takes next (the stage's next ball).
  virtual engine::Transform* TakeBallFromStage();
  // Whether the stage gets the outfit's ball item and the rig is dressed from the line-up or the outfit.
  virtual bool WearsItems() const { return true; }

  // The bar's look; the opponent has none.
  virtual void OnBarStarted() {}
  virtual void OnBarFill(float /*fill*/) {}
  virtual void OnBarDescending() {}
  // The bar ended after a release (or a closed window) at x = elapsed / T; returns the precision.
  virtual float FinishBar(float x) = 0;
  // What the shooter does after the bar routine was started, before its first step.
  virtual void OnBarRoutineScheduled() {}

  // Trace of the time-up pose about the last ball (still held or lying in the stage's pool, or in flight).
  virtual void TraceTimeUpBall(bool /*inAir*/) const {}

  // Takes the stage's next ball into the hand; null when the stage has none.
  engine::Transform* HoldNextBall(engine::physics::Rigidbody*& ballBody);
  // The start of a jump.
  void StartJump();
  // The release steps both sides share, before the side's own RealShot; returns the ball, or null.
  engine::Transform* BeginRealShot();
  // After the launch: the stage's part and the next ball or the run.
  void FinishRealShot(engine::Transform& ball);
  // The release steps both sides share, after the side's own checks.
  void Release();
  // Stamina and running speed from the skill totals (both sides alike; the speed after the stamina).
  void ApplyStamina(const SkillsConfigSO& skillConfig);
  void ApplySpeed(const SkillsConfigSO& skillConfig);
  // One shot's loss of running speed; the blend follows.
  void DecaySpeed();
  void UpdateRunBlend();
  // The ball item of the side's outfit and the dressing of its rig (the item code answers both).
  void BindStage(std::shared_ptr<const ItemBall> ball, bool opponent);

  // Raises the side's early finish with the match clock's seconds left, when anyone listens.
  static void RaiseWithSecondsLeft(engine::Event<float>& finished);

  engine::Routine FillPrecisionBar();
  engine::Routine SetHandWeightGradually(bool up, float seconds);
  engine::Routine TransitionTurnOnShootLayer();
  engine::Routine TransitionTurnOffShootLayer();
  void DeclareShooterMessages();

 private:
  void IdleWithDelay();
  engine::Subscription timerFinished_;
};
