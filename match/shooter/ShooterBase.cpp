/*
 * Runs the shot cycle shared by both shooters, moved on by animation messages, coroutines and
 * delayed calls. GetBall leads to TakeBall, HoldNextBall puts the ball in the hand, and StartJump
 * and the precision bar follow. Release stops the bar and schedules RealShot; BeginRealShot frees
 * the ball, and FinishRealShot reports it to the stage and schedules the next GetBall or
 * MoveToNextPos. The flags hasBall, shootTaken and gameOver tie these steps together, while
 * handWeight and targetObject carry the state of the hand to OnAnimatorIK.
 */
#include "match/shooter/ShooterBase.h"

#include <algorithm>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "match/ball/BallFlight.h"
#include "match/MatchLinks.h"
#include "match/TraceText.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/shooter/ShootingManagerBase.h"
#include "match/skills/SkillsConfigSO.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/colliders/SphereCollider.h"

namespace {
// Layer weight gained or lost per second: a rate of 10 turns the layer on in about 0.1 s, and a
// rate of 2 turns it off in about 0.5 s.
constexpr float kLayerOnRate = 10.f;
constexpr float kLayerOffRate = 2.f;
constexpr float kLookAtWeight = 0.1f;
}  // namespace

void ShooterBase::DeclareShooterMessages() {
  // Messages are found by these strings, so renaming a method must leave its string unchanged or
  // the sender no longer reaches it.
  DeclareMessage("TakeBall", &ShooterBase::TakeBall);
  DeclareMessage("StartFillingPrecisionBar", &ShooterBase::StartFillingPrecisionBar);
  DeclareMessage("ShootEnabled", &ShooterBase::ShootEnabled);
  DeclareMessage("ShootDisabled", &ShooterBase::ShootDisabled);
  DeclareMessage("TurnOffShootLayer", &ShooterBase::TurnOffShootLayer);
  // Clip events that mark moments of the jump and need no answer.
  for (const char* name : {"BeginOfJump", "EndOfJump", "ShootPerfect", "Squeak", "SetCameraPosition"}) {
    DeclareMessage(name, std::function<void()>([] {}));
  }
  DeclareMessage("GetBall", &ShooterBase::GetBall);
  DeclareMessage("MoveToNextPos", &ShooterBase::MoveToNextPos);
  DeclareMessage("IdleWithDelay", &ShooterBase::IdleWithDelay);
}

void ShooterBase::OnEnable() {
  if (TimerTickGameplay* clock = TimerTickGameplay::Instance()) {
    // The callback captures this object, so the subscription is kept in a member and dropped in
    // OnDisable. Without a clock nothing is subscribed.
    timerFinished_ = clock->OnTimerFinished.Subscribe([this] { TimerDone(); });
  }
}

void ShooterBase::OnDisable() { timerFinished_.Reset(); }

void ShooterBase::SetupPreferredHand(bool left) {
  // LeftHand wins over the argument: passing false still gives the left-handed set-up when
  // LeftHand is true.
  left = left || LeftHand;
  isLeftHand = left;
  if (left) {
    SetHashes(engine::anim::Animator::StringToHash("GetBallLeftHand"),
              engine::anim::Animator::StringToHash("JumpTriggerLeftHand"),
              engine::anim::Animator::StringToHash("ShootLeftHand"));
  } else {
    SetHashes(engine::anim::Animator::StringToHash("GetBall"), engine::anim::Animator::StringToHash("JumpTrigger"),
              engine::anim::Animator::StringToHash("Shoot"));
  }
  // The left-handed set-up reaches with the right hand's target, the right-handed with the left one's.
  handIK = left ? IKTargetBallForRightHand : IKTargetBallForLeftHand;
  // Both layer transitions write to this index, so the hand has to be chosen before the first
  // throw.
  shootingLayerIndex = left ? 2 : 1;
}

void ShooterBase::InitSetPosition() {
  if (!gameplayMode || !playerTransform) return;
  const engine::Vector3 stand = gameplayMode->GetNextPosition(PlacesLeftHanded());
  const engine::Vector3 current = playerTransform->position();
  // Only x and z come from the stage. The character keeps its own height, so a stand placed higher
  // or lower does not lift or sink it.
  playerTransform->setPosition({stand.x, current.y, stand.z});
  gameplayMode->SetRotation();
}

void ShooterBase::BindStage(std::shared_ptr<const ItemBall> ball, bool opponent) {
  if (!WearsItems()) ball = nullptr;
  if (gameplayMode) gameplayMode->AcquireReference(playerTransform, playerAnimator, std::move(ball));
  if (opponent || !WearsItems()) return;
  // The player's rig is dressed here; the opponent's when it starts.
  engine::Transform* rig = transform()->parent();
  if (rig) MatchLinks::items.dressCharacter(*rig, false);
}

void ShooterBase::GetBall() {
  switch (GlobalVariables::activeGameMode) {
    case GlobalVariables::GameMode::REGULAR:
      // Regular play only triggers the pick-up clip here, and the ball is taken when the TakeBall
      // message arrives. A request is dropped while a ball is held or once time is up, which also
      // stops a GetBall that was scheduled before the end.
      if (hasBall || gameOver) return;
      if (playerAnimator) playerAnimator->SetTrigger(GetBallHash());
      return;
    case GlobalVariables::GameMode::AROUND_THE_WORLD:
      // This mode takes the ball within the same call instead of waiting for a clip message.
      if (playerAnimator) playerAnimator->SetTrigger("IdleWithBall");
      TakeBall();
      return;
    default:
      return;
  }
}

engine::Transform* ShooterBase::TakeBallFromStage() { return gameplayMode ? gameplayMode->TakeNextBall() : nullptr; }

// Returns null when the stage has no ball, with hasBall left as it was. The ballBody result is
// null then and also when the ball has no Rigidbody, so a caller has to check it separately.
engine::Transform* ShooterBase::HoldNextBall(engine::physics::Rigidbody*& ballBody) {
  ballBody = nullptr;
  engine::Transform* ball = TakeBallFromStage();
  targetObject = ball;
  currentBall = ball ? ball->gameObject() : nullptr;
  if (!ball) return nullptr;
  ballBody = ball->gameObject()->GetComponent<engine::physics::Rigidbody>();
  if (ballBody) {
    // Clears the motion left from an earlier flight, so the ball does not carry it into the hand.
    ballBody->setVelocity(engine::Vector3{0.f});
    ballBody->setAngularVelocity(engine::Vector3{0.f});
  }
  // The collider stays off while the ball is held; BeginRealShot turns it on again for the flight.
  if (auto* collider = ball->gameObject()->GetComponent<engine::physics::SphereCollider>()) collider->setEnabled(false);
  // The hand is the parent of the IK target chosen in SetupPreferredHand, so that choice must come
  // before the first ball. Parenting with false and zeroing the local pose puts the ball exactly
  // at the hand's origin.
  engine::Transform* hand = handIK ? handIK->transform()->parent() : nullptr;
  ball->SetParent(hand, false);
  ball->setLocalPosition(engine::Vector3{0.f});
  ball->setLocalRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
  hasBall = true;
  StartCoroutine(SetHandWeightGradually(true, kHandWeightUpSeconds));
  return ball;
}

void ShooterBase::StartJump() {
  // Must be cleared before the bar starts, because FillPrecisionBar would otherwise leave its loop
  // at once.
  shootTaken = false;
  if (playerAnimator) playerAnimator->SetTrigger(JumpHash());
  shooting = true;
}

void ShooterBase::StartFillingPrecisionBar() {
  OnBarRoutineScheduled();
  const float jitter = engine::Random::Range(-kBarStartJitter, kBarStartJitter);
  // Shifts the bar against the jump by a small random time. A jitter of +0.02 s makes the bar
  // reach its top 0.02 s later, and a negative one makes it earlier.
  shootEnabledTime = engine::Time::time() + jitter;
  StartCoroutine(FillPrecisionBar());
}

engine::Routine ShooterBase::FillPrecisionBar() {
  redColorSet = false;
  OnBarStarted();
  double clock = engine::Time::time();
  const float perfectTime = timeForPerfectShot;
  while (!shootTaken) {
    // The fill rises to 1 at the perfect time and falls at the same rate after it. With a perfect
    // time of 0.5 s, 0.4 s gives 0.8, 0.5 s gives 1, and 0.6 s gives 2 - 1.2 = 0.8.
    const double elapsed = clock - shootEnabledTime;
    if (elapsed <= perfectTime) {
      OnBarFill(static_cast<float>(elapsed / perfectTime));
    } else {
      if (!redColorSet) {
        redColorSet = true;
        OnBarDescending();
      }
      OnBarFill(static_cast<float>(2.0 - elapsed / perfectTime));
    }
    co_await engine::NextFrame{};
    clock += engine::Time::deltaTime();
  }
  // The clock has already been advanced for the frame in which the loop saw the release, so x can
  // lie beyond the last fill shown. A value of 1 is the top, and 1.1 is a tenth of the perfect
  // time too late.
  const float x = static_cast<float>((clock - shootEnabledTime) / perfectTime);
  // A release in the first frame past the top ends the bar before a step could show it descending; it still
  // came on the descending half, and the launcher is told so.
  if (x > 1.f && !redColorSet) {
    redColorSet = true;
    OnBarDescending();
  }
  // Written when this coroutine resumes after shootTaken turns true, not inside Release, so the
  // precision must not be read straight after releasing.
  powerBarPrecision = FinishBar(x);
}

void ShooterBase::ShootEnabled() { shootEnabled = true; }

void ShooterBase::ShootDisabled() {
  // Ends a running bar even if no throw was made, since FillPrecisionBar watches only this flag.
  shootTaken = true;
  shootEnabled = false;
  shooting = false;
}

void ShooterBase::TurnOffShootLayer() { StartCoroutine(TransitionTurnOffShootLayer()); }

void ShooterBase::Release() {
  // Stops the bar first. The ball itself stays attached to the hand until RealShot runs after
  // kRealShotDelay, while the shoot layer comes in and the hand's weight fades.
  shootTaken = true;
  StartCoroutine(TransitionTurnOnShootLayer());
  if (playerAnimator) playerAnimator->SetTrigger(ShootHash());
  StartCoroutine(SetHandWeightGradually(false, kHandWeightDownSeconds));
  Invoke("RealShot", kRealShotDelay, [this] { RealShot(); });
}

engine::Transform* ShooterBase::BeginRealShot() {
  handWeight = 1.f;
  hasBall = false;
  shootEnabled = false;
  if (!currentBall) return nullptr;
  engine::Transform* ball = currentBall->transform();
  if (auto* collider = currentBall->GetComponent<engine::physics::SphereCollider>()) {
    collider->setEnabled(true);
    if (net) {
      using Pairs = std::vector<engine::physics::ClothSphereColliderPair>;
      // The list needs two slots before NetPairIndex can be used, as the opponent writes to index
      // 1. Setting one slot replaces this shooter's previous ball and leaves the other slot alone.
      if (net->sphereColliders().size() <= 1) net->setSphereColliders(Pairs(2));
      net->setSphereCollider(NetPairIndex(), {collider, nullptr});
    }
  }
  // Passing true keeps the world pose, so the ball starts its flight from where the hand held it.
  ball->SetParent(nullptr, true);
  return ball;
}

void ShooterBase::FinishRealShot(engine::Transform& ball) {
  if (!gameplayMode) return;
  gameplayMode->OnPlayerShot(ball);
  // Asked after OnPlayerShot, so the stage's answer can take the shot just made into account.
  if (gameplayMode->CheckIfPlayerCanMove()) {
    Invoke("MoveToNextPos", kMoveDelay, [this] { MoveToNextPos(); });
  } else {
    Invoke("GetBall", kNextBallDelay, [this] { GetBall(); });
  }
}

void ShooterBase::MoveToNextPos() {
  // With no target OnAnimatorIK returns early, so the hand does not reach for the thrown ball
  // during the run.
  targetObject = nullptr;
  // GetBall is handed over as the callback, so the cycle continues when the stage calls it.
  if (gameplayMode) gameplayMode->OnPlayerStartedToMove(runningSpeed, [this] { GetBall(); });
}

void ShooterBase::TimerDone() {
  // Set before anything else, so that a pending GetBall in regular play is refused during the idle
  // delay.
  gameOver = true;
  if (gameplayMode) gameplayMode->OnTimerDone();
  Invoke("IdleWithDelay", kIdleDelay, [this] { IdleWithDelay(); });
}

void ShooterBase::IdleWithDelay() {
  targetObject = nullptr;
  // A thrown ball lost its parent in BeginRealShot and is left to finish its flight. A ball that
  // still has one is hidden unless its BallFlight reports it in the air.
  if (currentBall && currentBall->transform()->parent()) {
    auto* flight = currentBall->GetComponent<BallFlight>();
    const bool inAir = flight && flight->activeInAir();
    TraceTimeUpBall(inAir);
    if (!inAir) currentBall->SetActive(false);
  }
  if (playerAnimator) playerAnimator->SetTrigger("TimeUp");
}

void ShooterBase::RaiseWithSecondsLeft(engine::Event<float>& finished) {
  if (!finished.HasListeners()) return;
  TimerTickGameplay* clock = TimerTickGameplay::Instance();
  // Listeners receive 0 seconds when there is no clock.
  finished.Raise(clock ? clock->activeSecondsWithMiliseconds : 0.f);
}

void ShooterBase::ApplyStamina(const SkillsConfigSO& skillConfig) {
  skillConfig.GetStaminaProgressBarValues(totalStaminaSkill, initialStaminaProgressBarRefValue, staminaBarReduceAmount);
  // The share of the bar that one reduction costs: a total of 200 with a reduction of 10 gives
  // 0.05. A zero total gives 0 instead of a division by zero.
  substractValueStamina = initialStaminaProgressBarRefValue != 0
                              ? static_cast<float>(staminaBarReduceAmount) / static_cast<float>(initialStaminaProgressBarRefValue)
                              : 0.f;
  engine::Debug::Log("[SKILLS] STAMINA - TOTAL BAR: {}, reduce amount: {}, subsrtact value: {}",
                     initialStaminaProgressBarRefValue, staminaBarReduceAmount, Trace(substractValueStamina));
}

void ShooterBase::ApplySpeed(const SkillsConfigSO& skillConfig) {
  skillConfig.GetSpeedAnimatorValues(totalSpeedSkill, minRunningSpeedAnimator, maxRunningSpeedAnimator);
  runningSpeed = maxRunningSpeedAnimator;
  runningSpeedAnimator = maxRunningSpeedAnimator;
  if (playerAnimator) playerAnimator->SetFloat("RunningSpeed", maxRunningSpeedAnimator);
  // Uses the share computed in ApplyStamina, which therefore has to run first. A share of 0.05
  // over speeds from 1.0 to 1.4 gives a step of 0.02.
  substractValueRunningSpeedAnimator = substractValueStamina * (maxRunningSpeedAnimator - minRunningSpeedAnimator);
  maxAbsoluteSpeed = skillConfig.GetAbsoluteMaxSpeed();
  minAbsoluteSpeed = skillConfig.GetAbsoluteMinSpeed();
  engine::Debug::Log("[SKILLS] max absolute speed: {}, min absolute speed: {}", Trace(maxAbsoluteSpeed),
                     Trace(minAbsoluteSpeed));
  UpdateRunBlend();
}

void ShooterBase::DecaySpeed() {
  runningSpeedAnimator = 1.f;
  if (playerAnimator) playerAnimator->SetFloat("RunningSpeed", 1.f);
  // The real speed drops by one step but not below the minimum: with a step of 0.02 and a minimum
  // of 1.0, 1.01 becomes 1.0. The animator's playback value is set to 1 separately, and the blend
  // follows at the next UpdateRunBlend.
  runningSpeed = std::max(runningSpeed - substractValueRunningSpeedAnimator, minRunningSpeedAnimator);
}

void ShooterBase::UpdateRunBlend() {
  // With a single speed (no range between the slowest and the fastest) the blend stays at its start.
  const float range = maxAbsoluteSpeed - minAbsoluteSpeed;
  // Places the speed within the absolute range: 1.4 between 1.0 and 1.8 gives 0.5.
  runBlend = range > 0.f ? (runningSpeed - minAbsoluteSpeed) / range : 0.f;
  if (playerAnimator) playerAnimator->SetFloat("RunBlend", runBlend);
}

engine::Routine ShooterBase::SetHandWeightGradually(bool up, float seconds) {
  // Starts from the current weight, so reversing direction halfway does not make the hand jump.
  const float start = handWeight;
  const float end = up ? 1.f : 0.f;
  float t = 0.f;
  while (t < 1.f) {
    handWeight = engine::math::Lerp(start, end, t);
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime() / seconds;
  }
}

engine::Routine ShooterBase::TransitionTurnOnShootLayer() {
  co_await engine::NextFrame{};
  float weight = 0.f;
  while (true) {
    weight += kLayerOnRate * engine::Time::deltaTime();
    // The weight is written before the test, so the last pass applies a value of at least 1. At 60
    // frames per second this takes about six frames.
    if (playerAnimator) playerAnimator->SetLayerWeight(shootingLayerIndex, weight);
    if (weight >= 1.f) break;
    co_await engine::NextFrame{};
  }
}

engine::Routine ShooterBase::TransitionTurnOffShootLayer() {
  co_await engine::NextFrame{};
  float weight = 1.f;
  while (true) {
    weight -= kLayerOffRate * engine::Time::deltaTime();
    // Written before the test here too, so the layer ends at zero or below and adds nothing to the
    // pose.
    if (playerAnimator) playerAnimator->SetLayerWeight(shootingLayerIndex, weight);
    if (weight <= 0.f) break;
    co_await engine::NextFrame{};
  }
}

void ShooterBase::OnAnimatorIK(int /*layerIndex*/) {
  engine::anim::Animator* animator = playerAnimator.get();
  if (!animator) return;
  using engine::anim::AvatarIKGoal;
  using engine::anim::AvatarIKHint;
  using engine::anim::AvatarTarget;
  if (!IKIsActive) {
    // Both hands are cleared because either may have held the ball, depending on the chosen hand.
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
      animator->SetIKPositionWeight(goal, 0.f);
      animator->SetIKRotationWeight(goal, 0.f);
    }
    return;
  }
  if (!targetObject) return;
  // The left-handed set-up holds the ball with the right hand's IK, the right-handed with the left one's.
  const bool right = isLeftHand;
  const engine::Ref<engine::GameObject>& handTarget = right ? IKTargetBallForRightHand : IKTargetBallForLeftHand;
  const engine::Ref<engine::GameObject>& elbow = right ? rightElbow : leftElbow;
  const AvatarIKGoal goal = right ? AvatarIKGoal::RightHand : AvatarIKGoal::LeftHand;
  if (handTarget) {
    animator->SetIKPositionWeight(goal, handWeight);
    animator->SetIKRotationWeight(goal, handWeight);
    animator->SetIKPosition(goal, handTarget->transform()->position());
    animator->SetIKRotation(goal, handTarget->transform()->rotation());
  }
  animator->SetTarget(right ? AvatarTarget::RightHand : AvatarTarget::LeftHand, handWeight);
  const AvatarIKHint hint = right ? AvatarIKHint::RightElbow : AvatarIKHint::LeftElbow;
  animator->SetIKHintPositionWeight(hint, handWeight);
  if (elbow) animator->SetIKHintPosition(hint, elbow->transform()->position());
  // The ball attracts the gaze only slightly: a full hand weight of 1 gives a look-at weight of
  // 0.1, and it fades together with the hand.
  animator->SetLookAtWeight(handWeight * kLookAtWeight, 0.8f, 1.f, 0.f, 1.f);
  animator->SetLookAtPosition(targetObject->position());
}

void ShooterBase::SetIKTarget() {
  // Without a manager the previous target is kept.
  if (ShootingManagerBase* manager = RackHolder()) targetObject = manager->GetBallPosition();
}

void ShooterBase::SetPlayerPositionOnIndex(int index) {
  ShootingManagerBase* manager = RackHolder();
  if (!manager || !playerTransform) return;
  // An index without a stand leaves the character where it is. Unlike InitSetPosition, this copies
  // the stand's height and rotation as well.
  if (engine::Transform* stand = manager->GetPlayerPositionAndRotationOnIndex(index)) {
    playerTransform->setPosition(stand->position());
    playerTransform->setRotation(stand->rotation());
  }
}
