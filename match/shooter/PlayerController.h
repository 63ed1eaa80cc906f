#pragma once
// The player's shooter on the character's rig. It turns presses into jumps and releases into shots: the power
// bar measures how well the release was timed (its top, T after the bar's start, is a perfect release), the
// precision goes to the player's launcher, and the line-up's skills set the running speed, the stamina bar,
// the accuracy table and the luck shots. See ShooterBase for the shot cycle.
//
// Input is read once a frame and only after "GO!" (CanPlay) and before time-up: a press with a ball in the
// hand starts the jump; a release during the jump shoots when the release window is open, and is kept for the
// window's opening when it came early; a press with an empty hand after the clock started jumps as soon as
// the next ball is taken. Presses and releases over an on-screen control do not count.

#include "match/shooter/ShooterBase.h"
#include "platform/engine/Event.h"

class PlayerControllerUI;

class PlayerController : public ShooterBase {
 public:
  // The clips whose lengths balance the pick-up against the power bar.
  static constexpr const char* kPickUpClip = "Player_PickUpBall_Animation";
  static constexpr const char* kJumpClip = "Player_Jump_Animation";
  // The clips' frame rate.
  static constexpr float kClipFrameRate = 24.f;
  static constexpr int kTargetFrameRate = 60;

  static int getBallHash;
  static int jumpHash;
  static int shootHash;
  // The player ended the match early (surrender), with the clock's seconds left.
  static engine::Event<float> PlayerFinished;

  engine::Ref<PlayerControllerUI> playerControllerUI;
  bool shootWhenYouCan = false;
  bool jumpWhenYouCan = false;
  bool CanPlay = false;
  bool timerStarted = false;
  int totalAccuracySkill = 0;
  int totalLuckSkill = 0;
  bool speedAffectsGetBall = true;

  // Set-up through the bars' Initialize: binds the stage with the equipped ball and dresses the rig.
  void SetReferencesAndStart(engine::Ref<GameplayMode> mode, engine::Ref<PlayerControllerUI> ui,
                             engine::Ref<engine::physics::Cloth> cloth, engine::Ref<engine::Transform> character);
  // Once per match: the power-bar balance, then the skills.
  virtual void ApplyPlayerBoost(const SkillsConfigSO& skillConfig);
  // Development start: the given totals (-1 keeps the line-up's) without the power-bar balance.
  void TEMP_ApplyPlayerBoost(const SkillsConfigSO& skillConfig, int accuracy, int speed, int stamina, int luck);
  void TEMP_ToggleGetBallChangeWithSpeed(bool on) { speedAffectsGetBall = on; }
  void StartTimer();
  // Surrender: tells the player's statistics how much time was left.
  void EndRoundManually();

  void TakeBall() override;
  void ShootEnabled() override;
  void ShootMethod() override;
  void RealShot() override;

  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

  int GetBallHash() const override { return getBallHash; }
  int JumpHash() const override { return jumpHash; }
  int ShootHash() const override { return shootHash; }
  void SetHashes(int getBall, int jump, int shoot) override;
  std::size_t NetPairIndex() const override { return 0; }
  ShootingManagerBase* RackHolder() const override;

  void OnBarStarted() override;
  void OnBarFill(float fill) override;
  void OnBarDescending() override;
  float FinishBar(float x) override;

  // The power bar's top `nominal` × (100 + modifier) / 100 seconds after its start, with the pick-up and the
  // jump played faster or slower to keep the shot's rhythm.
  void ApplyPowerBarBalance(float nominal, float modifier);
  // Accuracy, speed, stamina and luck from the equipped items.
  void ApplySkills(const SkillsConfigSO& skillConfig);
  // The stamina total the bar is set up for, from the items' total.
  virtual int StaminaTotal(int fromItems) const { return fromItems; }
  // The pick-up's speed once the skills are applied (the running speed multiplies it, when it affects it).
  virtual void ApplyGetBallSpeed();
  // Whether the first release starts the match clock.
  virtual bool FirstShotStartsClock() const { return true; }

 private:
  void ReduceSkills();
  void SetBarFill(float fill) const;
};
