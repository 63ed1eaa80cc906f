#pragma once
// The tutorial match's scripted opponent: it scores its first shot, then keeps its lead over the player near
// the target difference, and alternates hit and miss once the player keeps missing or does not shoot at all.
// One shared asset for the whole process; everything it counts is reset when a target is set.
//
// Counting: the player's hits when the tutorial launcher decides them (2 points for a money ball), the player's
// misses when the ball reports them, the opponent's hits when its launcher decides them; nothing is counted
// while the solo drill runs.
//
// Authored data (content/assets/DynamicAITutorial.json): description, chanceForPerfectWhenHit,
// chanceForAirballWhenMiss, chanceForBrickballWhenMiss (percent), playerMissesInRowThreshold,
// passiveBehaviourShotsThreshold.

#include <nlohmann/json_fwd.hpp>

#include "match/opponent/DynamicAIBase.h"
#include "platform/engine/Event.h"

class DynamicAITutorial : public DynamicAIBase {
 public:
  // The asset's name in content/assets.
  static constexpr const char* kAssetName = "DynamicAITutorial";

  int playerMissesInRowThreshold = 0;
  int passiveBehaviourShotsThreshold = 0;
  static int ballCounter;
  bool firstHit = true;
  int playerMissesInRowCounter = 0;
  bool alternativeShots_shouldHit = true;
  bool cpuStartingToScore = false;
  int playerShotsTaken = 0;
  int cpuShotsTaken = 0;

  void Load(const nlohmann::json& data) override;

  // Listens to the tutorial launcher's decided hits, the opponent launcher's decided hits and the player's
  // missed balls. A second call replaces the first listeners.
  void SubscribeToEvents() override;
  void UnsubscribeToEvents() override;
  // Starts a match or a replay: scores, counters and flags back to their start.
  void SetTargetValue(int value) override;
  ShotValue DecideHitOrMiss(bool currentBallIsMoneyball) override;
  // 100 (perfect) or 1 (clean hit).
  ShotValue MakeTheHit();
  // -1 (brick), -2 (air ball) or 0 (plain miss): the smaller chance is tested first on the same roll, the other
  // kind gets the difference; equal chances give air balls and plain misses only.
  ShotValue MakeTheMiss();

  void OnPlayerMiss(int positionIndex, int ballIndex);

  static void ResetStatics();

 protected:
  void OnPlayerHit(bool isMoneyball) override;
  void OnCPUPlayerHit(bool isMoneyball) override;

 private:
  engine::Subscription playerHit_;
  engine::Subscription cpuHit_;
  engine::Subscription playerMiss_;
};
