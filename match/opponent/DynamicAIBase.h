#pragma once
// The base of the scripted opponents (the tutorial's): the decision slots the tutorial's opponent shooter drives.
// It counts nothing itself; a subclass decides every shot and may count the hits it hears about.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "match/launch/ShotValue.h"
#include "platform/engine/objects/DataAsset.h"
#include "platform/engine/Event.h"

class DynamicAIBase : public engine::DataAsset {
 public:
  std::string description;
  int chanceForPerfectWhenHit = 0;
  int chanceForAirballWhenMiss = 0;
  int chanceForBrickballWhenMiss = 0;
  int targetValue = 0;
  int playerScore = 0;
  int cpuScore = 0;
  int cpuScore2 = 0;

  void Load(const nlohmann::json& data) override;

  // Listens to both launchers' decided hits (not to misses). A second call replaces the first listeners.
  virtual void SubscribeToEvents();
  virtual void UnsubscribeToEvents();
  // Starts a match: both scores 0, the target stored.
  virtual void SetTargetValue(int value);
  virtual ShotValue DecideHitOrMiss(bool currentBallIsMoneyball) = 0;

 protected:
  virtual void OnPlayerHit(bool /*isMoneyball*/) {}
  virtual void OnCPUPlayerHit(bool /*isMoneyball*/) {}

 private:
  engine::Subscription playerHit_;
  engine::Subscription cpuHit_;
};
