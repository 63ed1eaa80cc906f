#pragma once
// A player's ball: raises the player's hit, miss and money-ball events, and wears the fire effect (its child 1)
// while the fireball is on.

#include <functional>

#include "match/ball/BallFlight.h"
#include "platform/engine/Event.h"

class BallData : public BallFlight {
 public:
  using IncreaseScore = engine::Event<int /*increment*/, int /*positionIndex*/, int /*ballIndex*/>;
  using HitOrMiss = engine::Event<int /*positionIndex*/, int /*ballIndex*/>;

  static IncreaseScore OnHit;
  static HitOrMiss OnMoneyballScored;
  static HitOrMiss OnMiss;

  // The ball belongs to the tutorial's rack: its reset hands it to the tutorial's launcher.
  bool tutorialBall = false;

  // How the tutorial's launcher takes a tutorial ball back (set while the tutorial runs).
  static std::function<void(BallData& ball)> tutorialReposition;

  void OnFireballStartReceived();
  void OnFireballEndReceived();

  static void ResetStatics();

 protected:
  void OnEnable() override;
  void OnDisable() override;

  bool HasHitListeners() const override { return OnHit.HasListeners(); }
  void RaiseHit() override { OnHit.Raise(score, positionIndex, ballIndex); }
  bool HasMissListeners() const override { return OnMiss.HasListeners(); }
  void RaiseMiss() override { OnMiss.Raise(positionIndex, ballIndex); }
  bool HasMoneyballListeners() const override { return OnMoneyballScored.HasListeners(); }
  void RaiseMoneyball() override { OnMoneyballScored.Raise(positionIndex, ballIndex); }
  void ClearSideLaunched() override;
  SoundsGameplay BasketSound() const override { return SoundsGameplay::BallThroughNet; }
  void FinishReset() override;

 private:
  void SetFireEffect(bool on);

  engine::Subscription fireballStart_;
  engine::Subscription fireballEnd_;
};
