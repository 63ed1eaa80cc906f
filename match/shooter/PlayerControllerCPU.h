#pragma once
// The computer opponent's shooter: the player's design without input, power bar, accuracy or luck (see
// ShooterBase for the shot cycle). It jumps on a schedule that spreads its planned shots over the 60 s match,
// releases exactly at the top of its bar, and lets the opponent's decision object say before every throw
// whether the shot scores. At set-up it chooses the score difference the decision keeps to: the running
// tournament's next bot entry, or the next value of the court's cyclic list (stored, so consecutive matches on
// a court walk through it).

#include "match/launch/ShotValue.h"
#include "match/shooter/ShooterBase.h"
#include "platform/engine/Event.h"

class AIGamesOrder;
class DynamicAI;
class PlayerControllerUICPU;
class TransparentCPU;

class PlayerControllerCPU : public ShooterBase {
 public:
  // The match length the schedule is planned for, and the regular and the running shot cycles it assumes.
  static constexpr float kMatchSeconds = 60.f;
  static constexpr float kShotCycle = 2.285f;
  static constexpr float kRunningShotCycle = 3.32f;
  static constexpr float kRunExtra = 3.35f;
  // With exactly this many planned shots each gap is drawn afresh.
  static constexpr int kRandomGapShots = 25;
  static constexpr float kRandomGapMin = 0.1f;
  static constexpr float kRandomGapMax = 0.5f;

  static int getBallHash;
  static int jumpHash;
  static int shootHash;
  // The opponent's part of the match was ended early, with the clock's seconds left.
  static engine::Event<float> PlayerFinished;

  engine::Ref<TransparentCPU> transparentCPU;
  double releasedTime = 0.0;
  float initialPlayerSpeed = 0.f;
  bool canShootAutomatically = false;
  int shotsToBeTaken = 0;
  int shootCounter = 0;
  float delayBetweenShots = 0.f;
  engine::Ref<DynamicAI> selectedAI;
  engine::Ref<AIGamesOrder> AIgamesOrderSO;
  engine::Ref<PlayerControllerUICPU> playerController;

  // Set-up through the bars' Initialize: binds the stage, chooses the target difference and starts the decision.
  void SetReferencesAndStart(engine::Ref<GameplayMode> mode, engine::Ref<TransparentCPU> transparent,
                             engine::Ref<DynamicAI> ai, engine::Ref<AIGamesOrder> gamesOrder,
                             engine::Ref<PlayerControllerUICPU> ui, engine::Ref<engine::physics::Cloth> cloth,
                             engine::Ref<engine::Transform> character);
  // Once per match: running speed and stamina from the opponent's generated totals.
  virtual void ApplyPlayerBoost(const SkillsConfigSO& skillConfig);
  // Plans the gap between taking a ball and the next jump for this many shots in the match.
  void CalculateDelayBetweenShots(int shots);
  // Starts a jump (at "GO!", then after every ball taken).
  void CPUPlayerShootAutomatically();
  void EndRoundManually();

  void TakeBall() override;
  void ShootMethod() override;
  void RealShot() override;
  void MoveToNextPos() override;

  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  int GetBallHash() const override { return getBallHash; }
  int JumpHash() const override { return jumpHash; }
  int ShootHash() const override { return shootHash; }
  void SetHashes(int getBall, int jump, int shoot) override;
  bool PlacesLeftHanded() const override { return LeftHand; }
  std::size_t NetPairIndex() const override { return 1; }
  ShootingManagerBase* RackHolder() const override;

  void OnBarRoutineScheduled() override;
  float FinishBar(float x) override;
  void TraceTimeUpBall(bool inAir) const override;

  // The end of the set-up: the decision's target chosen and its listeners subscribed.
  virtual void StartDecision();
  // The decision for the ball about to be thrown.
  virtual ShotValue DecideShot(bool isMoneyball);
  // Running speed, stamina bar and pick-up speed from these totals.
  void ApplyTotals(const SkillsConfigSO& skillConfig, int speed, int stamina);

 private:
  void ChooseTargetValue();
  void ReduceSkills();
};
