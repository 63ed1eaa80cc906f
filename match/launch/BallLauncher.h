#pragma once
// The player's launcher. At the release it turns the power-bar value into a percent, looks the percent up in
// the accuracy table of the player's level, settles chance bands with shuffle bags, may turn a miss into a
// luck shot, raises the outcome events (before the ball flies), aims and throws.
//
// Outcome by the table's value (or 100 for a release at the very top, or while the every-shot-perfect flag is
// on — the fireball or the global cheat):
//   100       perfect: OnPerfectScored, the perfect bar, a far aim close to the centre, the rim muted 0.1 s later,
//             OnPlayerShouldHit, the perfect sound's pitch one step up (at most 2).
//   -2 / -1   air ball / brick, unless luck saves it: OnAirBall (and the air-ball bar) / OnBrickBall, a short or
//             front-rim aim, OnPlayerShouldMiss.
//   band      the band's bag decides: a hit aims far and mutes the rim; a miss may be saved by luck, else aims
//             near, shows the early or late notice and raises OnPlayerShouldMiss.
//   anything else (a gap in the table, a value without a bag): a plain band miss.
// A luck shot raises OnLuckScored, shows the perfect bar, aims as a perfect hit and raises OnPlayerShouldHit;
// it raises neither the perfect nor the brick or air-ball event and does not step the pitch.

#include "match/launch/BallLauncherBase.h"
#include "match/launch/HitMissArrays.h"
#include "match/launch/ScoreChances.h"
#include "platform/engine/Event.h"

class IPowerBarView;
class IShotNotices;

class BallLauncher : public BallLauncherBase {
 public:
  using ShootTaken = engine::Event<>;
  using PlayerShootEvent = engine::Event<bool /*isMoneyball*/>;

  // The luck-shot rules of the match and their running counters.
  struct LuckConfig {
    int maxShotsInSession = 0;
    int chancePercent = 0;
    int cooldownBetweenTwoLuckShots = 0;
    int luckShotsScoredCounter = 0;
    int intervalBetweenTwoLuckShotsCounter = 0;

    void Setup(int maxShots, int chance, int cooldown);
    // Whether this miss becomes a luck shot (the roll is drawn only when the rules allow one); counts it.
    bool IsLuckShot();
  };

  // Power-bar pictures the launcher sends.
  static constexpr int kPerfectBarSprite = 3;
  static constexpr int kAirBallBarSprite = 4;
  // A release above this share of the bar is "slightly" early or late.
  static constexpr float kSlightlyAbove = 0.82f;
  static constexpr float pitchStep = 0.03f;
  static constexpr float maxPitch = 2.f;

  static ShootTaken OnPerfectScored;
  static ShootTaken OnBrickBall;
  static ShootTaken OnAirBall;
  static PlayerShootEvent OnPlayerShouldHit;
  static PlayerShootEvent OnPlayerShouldMiss;
  static ShootTaken OnLuckScored;
  // A player ball is in flight.
  static bool ballLaunched;
  // The perfect sound's pitch: one step up per perfect shot, back to 1 with the next match's launcher.
  static float pitch;

  // The power-bar view (an IPowerBarView) and the match screen (an IShotNotices).
  engine::Ref<engine::Component> playerController;
  engine::Ref<engine::Component> vsUIManager;
  ScoreChances* scoreChancesScriptableObjRef = nullptr;
  // While set, every shot is perfect.
  bool tempCheatOn = false;
  HitMissArrays hitMissArray;
  float powerBarValue = 0.f;
  int playerLevelIndex = 0;
  LuckConfig luckConfig;

  // The scene's launcher (found on first use, kept until it is destroyed).
  static BallLauncher* Instance();

  int PlayerLevelIndex() const { return playerLevelIndex; }
  // From the 1-based accuracy reference level: its row of the table, kept inside the table.
  void setPlayerLevelIndex(int level);
  void SetupLuckConfig(int maxShotsInSession, int chancePercent, int cooldownBetweenTwoLuckShots);

  // Decides the shot from the power-bar value of the release and whether the bar was falling.
  void FindPercentOfScore(float powerBarValue, bool isDescendingBar);
  void MuteHoopForHitWithDelay() override;

  // Development controls (debug buttons; no game code calls them).
  void ToggleCheat();
  void ToggleCheat(bool on);
  void ReapplyShader();

  static void ResetStatics();

 protected:
  // The events a launcher raises (a tutorial launcher has its own set).
  struct ShotEvents {
    ShootTaken& perfectScored;
    ShootTaken& brickBall;
    ShootTaken& airBall;
    PlayerShootEvent& playerShouldHit;
    PlayerShootEvent& playerShouldMiss;
    ShootTaken& luckScored;
  };

  void Awake() override;
  void Start() override;

  BallFlight* FlightOf(engine::physics::Rigidbody& ball) const override;
  float AimLift() const override { return 0.1f; }
  void OnLaunched() override;

  virtual ShotEvents Events() const;
  // The perfect sound's pitch: reset when the launcher is created, one step up after a perfect shot.
  virtual void ResetPitch();
  virtual void RaisePitch();
  // Whether a band miss may still be saved by a luck shot.
  virtual bool LuckMaySaveBandMiss() const { return true; }
  // After a band miss was aimed, before OnPlayerShouldMiss: the match screen's early or late notice.
  virtual void OnBandMiss(bool isDescendingBar, bool isSlightly);
  // After a brick or an air ball was aimed, before OnPlayerShouldMiss.
  virtual void OnBadMiss(bool /*isDescendingBar*/) {}

  void ShowEarlyOrLateNotice(bool isDescendingBar, bool isSlightly) const;

 private:
  void SetupHitOrMiss(ShotValue percent, bool isDescendingBar, bool isSlightly);
  // The luck step of a miss: true when the shot was saved (and everything for the luck shot is done).
  bool CheckLuck();
  void ChangeBallTargetPosition(ShotValue percent, bool isHit);
  void UpdateProgressBar(int spriteCode) const;

  static engine::Ref<BallLauncher> instance_;
};
