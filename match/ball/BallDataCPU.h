#pragma once
// An opponent's ball: raises the opponent's hit, miss and money-ball events. Its mesh (the first child of its
// first child) is hidden while it waits in a rack and shown when the opponent takes it.

#include "match/ball/BallFlight.h"
#include "platform/engine/Event.h"

class BallDataCPU : public BallFlight {
 public:
  using IncreaseScore = engine::Event<int /*increment*/, int /*positionIndex*/, int /*ballIndex*/>;
  using HitOrMiss = engine::Event<int /*positionIndex*/, int /*ballIndex*/>;

  static IncreaseScore OnHit;
  static HitOrMiss OnMoneyballScored;
  static HitOrMiss OnMiss;

  void SetVisibility(bool visible);

  static void ResetStatics();

 protected:
  void Start() override;

  bool HasHitListeners() const override { return OnHit.HasListeners(); }
  void RaiseHit() override;
  bool HasMissListeners() const override { return OnMiss.HasListeners(); }
  void RaiseMiss() override;
  bool HasMoneyballListeners() const override { return OnMoneyballScored.HasListeners(); }
  void RaiseMoneyball() override { OnMoneyballScored.Raise(positionIndex, ballIndex); }
  void ClearSideLaunched() override;
  SoundsGameplay BasketSound() const override { return SoundsGameplay::BallThroughNetCPU; }
  void FinishReset() override;
};
