/*
 * Plays the opponent's side without input, by letting each step schedule the next. After
 * CPUPlayerShootAutomatically has been called once, TakeBall books the next jump after the planned
 * delay, the bar books the release at its top, and RealShot launches with a result chosen by the
 * DynamicAI instead of the bar's precision. SetReferencesAndStart comes first and gives the AI its
 * target score difference, while CalculateDelayBetweenShots turns a number of shots into the pause
 * between them. The chain ends when gameOver is set.
 */
#include "match/shooter/PlayerControllerCPU.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/core/GlobalVariables.h"
#include "match/MatchLinks.h"
#include "match/director/VSGameplayManager.h"
#include "match/TraceText.h"
#include "match/ball/BallDataCPU.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/AIGamesOrder.h"
#include "match/opponent/DynamicAI.h"
#include "match/shooter/PlayerControllerUICPU.h"
#include "match/shooter/ShootingManagerCPU.h"
#include "match/skills/SkillsConfigSO.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/Random.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/Rigidbody.h"

// Kept apart from the player's hashes, so that setting up one rig does not overwrite the other's
// values.
int PlayerControllerCPU::getBallHash = 0;
int PlayerControllerCPU::jumpHash = 0;
int PlayerControllerCPU::shootHash = 0;
engine::Event<float> PlayerControllerCPU::PlayerFinished;

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("PlayerControllerCPU", [] { PlayerControllerCPU::ResetStatics(); });

TraceFloat GameTime() { return Trace(static_cast<float>(engine::Time::time())); }
}  // namespace

void PlayerControllerCPU::ResetStatics() {
  getBallHash = 0;
  jumpHash = 0;
  shootHash = 0;
  PlayerFinished.Clear();
}

void PlayerControllerCPU::Awake() {
  // The same rig serves the menus, where it does not shoot.
  if (engine::SceneManager::activeSceneName().find("Home") != std::string::npos) {
    engine::Destroy(this);
    return;
  }
  playerAnimator = GetComponent<engine::anim::Animator>();
  if (playerAnimator) {
    // Read before anything here changes the parameter, so it holds the animator's own starting
    // value.
    initialPlayerSpeed = playerAnimator->GetFloat("GetBallSpeed");
    playerAnimator->SetFloat("RunningSpeed", 1.f);
  }
  // The opponent's bar is stretched by the same percentage as the player's: a modifier of -20
  // leaves 80 percent of the time. It scales the field in place, so it must run only once per
  // component.
  timeForPerfectShot *= (100.f + GlobalVariables::powerBarSpeedModifPercent) / 100.f;
  DeclareShooterMessages();
}

void PlayerControllerCPU::Start() {
  engine::Transform* rig = transform()->parent();
  // Dresses the parent of this object, and only for an opponent that wears items; without a parent
  // nothing happens.
  if (rig && WearsItems()) MatchLinks::items.dressCharacter(*rig, true);
}

void PlayerControllerCPU::OnDisable() {
  ShooterBase::OnDisable();
  // Counterpart of SubscribeToEvents in ChooseTargetValue; without it the AI would go on receiving
  // events for a disabled opponent.
  if (selectedAI) selectedAI->UnsubscribeToEvents();
}

void PlayerControllerCPU::SetHashes(int getBall, int jump, int shoot) {
  getBallHash = getBall;
  jumpHash = jump;
  shootHash = shoot;
}

ShootingManagerBase* PlayerControllerCPU::RackHolder() const { return ShootingManagerCPU::Instance(); }

void PlayerControllerCPU::SetReferencesAndStart(engine::Ref<GameplayMode> mode, engine::Ref<TransparentCPU> transparent,
                                                engine::Ref<DynamicAI> ai, engine::Ref<AIGamesOrder> gamesOrder,
                                                engine::Ref<PlayerControllerUICPU> ui,
                                                engine::Ref<engine::physics::Cloth> cloth,
                                                engine::Ref<engine::Transform> character) {
  gameplayMode = std::move(mode);
  transparentCPU = std::move(transparent);
  selectedAI = std::move(ai);
  AIgamesOrderSO = std::move(gamesOrder);
  playerController = std::move(ui);
  net = std::move(cloth);
  playerTransform = std::move(character);
  VSGameplayManager::RegisterOpponent(*this);
  // An opponent that wears no items passes a null ball item.
  BindStage(WearsItems() ? MatchLinks::items.opponentBallItem() : nullptr, true);
  // Comes last because the choice needs selectedAI and AIgamesOrderSO, which are set above.
  StartDecision();
}

void PlayerControllerCPU::StartDecision() { ChooseTargetValue(); }

// Picks the score difference the AI plays for: from the tournament's bot list in a tournament,
// otherwise from the list of the current court. Each failure logs an error and leaves the target
// at 0. Without an AI nothing is chosen, and DecideShot then answers with a miss.
void PlayerControllerCPU::ChooseTargetValue() {
  if (!selectedAI) return;
  AIGamesData* lists = AIgamesOrderSO && AIgamesOrderSO->IsReady() ? &AIgamesOrderSO->aIGamesData : nullptr;
  int target = 0;
  std::optional<TournamentBots> tournament = MatchLinks::courts.tournamentMatch();
  if (tournament) {
    // The n-th match of a tournament (wins and losses) plays against its n-th bot entry, cyclically.
    const auto count = static_cast<int>(tournament->botDifficulties.size());
    if (count > 0) {
      const int match = tournament->totalLoses + tournament->totalWins;
      // With 3 entries, 1 win and 3 losses, match is 4 and the index 4 % 3 = 1, the second entry.
      // Adding count and taking the remainder again keeps the index valid even for a negative sum.
      target = tournament->botDifficulties[static_cast<std::size_t>(((match % count) + count) % count)];
      engine::Debug::Log("CURRENT DIFFICULTY {}", target);
    } else {
      engine::Debug::LogError("The tournament has no bot difficulties; the opponent plays for a difference of 0");
    }
    // The stored court positions are written back as they stand.
    if (lists) lists->LoadIndexesByCourt();
  } else {
    const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
    // With no current court the list of court 0 is used.
    const int courtIndex = court ? court->index : 0;
    if (lists && lists->HasListForCourt(courtIndex)) {
      target = lists->GetNextGameValue(courtIndex);
    } else {
      engine::Debug::LogError("[COURTS] Error - No difficulty list for court " + std::to_string(courtIndex) +
                              (lists ? "" : " (the court lists are not loaded)") +
                              "; the opponent plays for a difference of 0");
      // Clearing the pointer skips SaveIndex below, so nothing is stored when no value was taken
      // from a list.
      lists = nullptr;
    }
  }
  // The target is set before the AI subscribes, so no event reaches it while it still has an old
  // target.
  selectedAI->SetTargetValue(target);
  if (lists) lists->SaveIndex();
  selectedAI->SubscribeToEvents();
}

// Only speed and stamina are applied: the AI decides hits and misses, and the bar's length was
// already adjusted in Awake.
void PlayerControllerCPU::ApplyPlayerBoost(const SkillsConfigSO& skillConfig) {
  ApplyTotals(skillConfig, GlobalVariables::cpuGameplayValueSpeed, GlobalVariables::cpuGameplayValueStamina);
}

void PlayerControllerCPU::ApplyTotals(const SkillsConfigSO& skillConfig, int speed, int stamina) {
  totalSpeedSkill = speed;
  totalStaminaSkill = stamina;
  engine::Debug::Log("aiai - total speed: {}, total stamina: {}", totalSpeedSkill, totalStaminaSkill);
  ApplyStamina(skillConfig);
  ApplySpeed(skillConfig);
  // Set directly from the running speed, without the lower limit of 1 that ReduceSkills applies
  // after each shot.
  if (playerAnimator) playerAnimator->SetFloat("GetBallSpeed", runningSpeed);
  currentPlayerSpeed = runningSpeed;
}

void PlayerControllerCPU::CalculateDelayBetweenShots(int shots) {
  // A plan without shots is planned as one shot.
  shotsToBeTaken = std::max(shots, 1);
  const int n = shotsToBeTaken;
  // Integer division counts one running shot in every five: 10 shots give 2, and 4 shots give
  // none.
  const int running = n / 5;
  // Spreads the time left after all shot cycles evenly over the shots, plus each shot's share of
  // the running extra. For 10 shots the cycles are 8 of kShotCycle and 2 of kRunningShotCycle, and
  // the extra is 2 * kRunExtra / 10.
  delayBetweenShots = static_cast<float>(running) * kRunExtra / static_cast<float>(n) +
                      (kMatchSeconds - (static_cast<float>(n - running) * kShotCycle +
                                        static_cast<float>(running) * kRunningShotCycle)) /
                          static_cast<float>(n);
}

// A call booked before time-up can still arrive afterwards, so gameOver is checked again here. The
// count is only logged against the plan; reaching shotsToBeTaken does not stop the shooting.
void PlayerControllerCPU::CPUPlayerShootAutomatically() {
  if (gameOver) {
    engine::Debug::Log("GAME OVER, PROBAO DA SUTNE AL' NE MOZE");
    return;
  }
  shootCounter += 1;
  engine::Debug::Log("SUTNUO SAM DO SADA: {}, POTREBAN BROJ: {}", shootCounter, shotsToBeTaken);
  // From now on TakeBall books the next shot itself. Until this first call the opponent just holds
  // the ball it has taken.
  canShootAutomatically = true;
  StartJump();
}

void PlayerControllerCPU::TakeBall() {
  engine::Debug::Log("[PAUSE] TAKE NEXT BALL: {}", GameTime());
  engine::physics::Rigidbody* body = nullptr;
  engine::Transform* ball = HoldNextBall(body);
  if (!ball) return;
  if (BallLauncherCPU* launcher = BallLauncherCPU::Instance()) launcher->ballRigidbody = body;
  // For this particular plan size the computed pause is replaced by a new random one with each
  // ball.
  if (shotsToBeTaken == kRandomGapShots) delayBetweenShots = engine::Random::Range(kRandomGapMin, kRandomGapMax);
  if (canShootAutomatically) {
    Invoke("CPUPlayerShootAutomatically", delayBetweenShots, [this] { CPUPlayerShootAutomatically(); });
  }
  if (auto* flight = ball->gameObject()->GetComponent<BallDataCPU>()) flight->SetVisibility(true);
}

// Books the release as soon as the bar is scheduled, using the time already scaled in Awake.
void PlayerControllerCPU::OnBarRoutineScheduled() {
  // The opponent releases exactly at the top of its bar.
  Invoke("ShootMethod", timeForPerfectShot, [this] { ShootMethod(); });
}

// Folds a position past the top back, so 1.3 becomes 0.7 and 2 or more becomes 0. Unlike the
// player's version it adds no accuracy and draws nothing.
float PlayerControllerCPU::FinishBar(float x) {
  if (x > 1.f) x = std::max(0.f, 2.f - x);
  return std::min(std::fabs(x), 1.f);
}

void PlayerControllerCPU::ShootMethod() {
  if (gameOver) return;
  // Stamped before Release, so the time is already current for whatever Release sets off.
  releasedTime = engine::Time::time();
  Release();
}

void PlayerControllerCPU::RealShot() {
  engine::Transform* ball = BeginRealShot();
  if (!ball) return;
  if (BallLauncherCPU* launcher = BallLauncherCPU::Instance()) {
    launcher->ballRigidbody = ball->gameObject()->GetComponent<engine::physics::Rigidbody>();
    auto* flight = ball->gameObject()->GetComponent<BallDataCPU>();
    // A ball without BallDataCPU counts as an ordinary one when the AI decides.
    const bool isMoneyball = flight && flight->isMoneyball;
    launcher->CheckIfCurrentBallIsMoneyball();
    // DecideShot advances the ball counter, so it must be called exactly once per launch. Without
    // a launcher neither the decision nor the count takes place.
    launcher->FindPercentOfScore(DecideShot(isMoneyball));
    launcher->Launch(playerTransform ? playerTransform->right() : transform()->right());
  }
  ReduceSkills();
  FinishRealShot(*ball);
}

ShotValue PlayerControllerCPU::DecideShot(bool isMoneyball) {
  // Raised before the AI is asked, so the counter already includes the current shot.
  DynamicAI::ballCounter += 1;
  return selectedAI ? selectedAI->DecideHitOrMiss(isMoneyball) : ShotValues::Miss;
}

void PlayerControllerCPU::ReduceSkills() {
  engine::Debug::Log("aiai - REDUCE SKILLS PRE, substrValueStamina: {}, running speed: {}, run blend: {}",
                     Trace(substractValueStamina), Trace(runningSpeed), Trace(runBlend));
  if (playerController) playerController->StartCoroutine(playerController->ReduceStaminaBarRoutine(substractValueStamina));
  DecaySpeed();
  // A running speed that has decayed to 0.85 still gives a pick-up at speed 1; only the run itself
  // becomes slower.
  currentPlayerSpeed = std::max(runningSpeed, 1.f);
  if (playerAnimator) playerAnimator->SetFloat("GetBallSpeed", currentPlayerSpeed);
  UpdateRunBlend();
  engine::Debug::Log("aiai - REDUCE SKILLS POSLE, substrValueStamina: {}, running speed: {}, run blend: {}",
                     Trace(substractValueStamina), Trace(runningSpeed), Trace(runBlend));
}

void PlayerControllerCPU::MoveToNextPos() {
  engine::Debug::Log("[PAUSE] STARTED TO RUN: {}", GameTime());
  ShooterBase::MoveToNextPos();
}

// Writes trace lines only and changes no state.
void PlayerControllerCPU::TraceTimeUpBall(bool inAir) const {
  engine::Debug::Log("TIMEFIX -> DA LI JE OVDE PROBLEM?");
  if (inAir) engine::Debug::Log("TIMEFIX -> LOPTA JE U VAZDUHU ZA CPU-A, NE RADIM NISTA");
}

// Raises this class's own PlayerFinished, so the player's subscribers are not called.
void PlayerControllerCPU::EndRoundManually() { RaiseWithSecondsLeft(PlayerFinished); }
