#pragma once
// The opponent's decision object (a shared data asset holding the match state of the opponent's decisions).
//
// Every opponent shot is decided before the ball flies. The decision keeps the difference of the scores
// (opponent minus player) at the match's target value: behind it the opponent hits, ahead of it it misses, and
// level with it a money ball or a difference of -1 or 0 misses while any other difference is a coin flip. Once
// the opponent has taken passiveBehaviourShotsThreshold shots more than the player (a player who does not
// shoot), it follows one row of a fixed hit/miss pattern for the rest of the match.
//
// The counting follows the launchers' decisions: the player's hits when decided (2 points for a money ball), the
// player's misses when the ball reports them, the opponent's hits when decided, the opponent's shots at each
// decision.
//
// Authored data (content/assets/DynamicAI.json): description, chanceForPerfectWhenHit, chanceForAirballWhenMiss,
// chanceForBrickballWhenMiss (percent), passiveBehaviourShotsThreshold.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "match/launch/ShotValue.h"
#include "platform/engine/objects/DataAsset.h"
#include "platform/engine/Event.h"

class DynamicAI : public engine::DataAsset {
 public:
  static constexpr int kPatternRows = 5;
  static constexpr int kPatternColumns = 15;
  // 1 = hit, 0 = miss.
  static constexpr int cpuNewBehaviourArray[kPatternRows][kPatternColumns] = {
      {1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0},
      {0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0},
      {1, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 1},
      {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0},
      {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1},
  };

  // The opponent's shots of the match, for trace lines; the opponent shooter counts it up before each decision.
  static int ballCounter;

  // Content.
  std::string description;
  int chanceForPerfectWhenHit = 0;
  int chanceForAirballWhenMiss = 0;
  int chanceForBrickballWhenMiss = 0;
  int passiveBehaviourShotsThreshold = 0;

  // Match state.
  int targetValue = 0;
  int playerScore = 0;
  int cpuScore = 0;
  bool cpuStartingToScore = false;  // the pattern is in use
  int playerShotsTaken = 0;
  int cpuShotsTaken = 0;
  int randomArray = -1;  // the pattern row in use
  int indexInShotsArray = 0;  // the pattern's next column

  void Load(const nlohmann::json& data) override;

  // Starts a match with the wanted difference (opponent minus player).
  void SetTargetValue(int value);
  // Listens to both launchers' decided hits and to the player's reported misses. A second call replaces the
  // first listeners.
  void SubscribeToEvents();
  void UnsubscribeToEvents();

  ShotValue DecideHitOrMiss(bool currentBallIsMoneyball);
  // 100 (perfect) or 1 (clean hit).
  ShotValue MakeTheHit();
  // -1 (brick), -2 (air ball) or 0 (plain miss). The smaller of the two chances is tested first on the same
  // roll, the larger second, so the larger kind gets the difference of the two; equal chances give air balls.
  ShotValue MakeTheMiss();

  static void ResetStatics();

 private:
  void OnPlayerHit(bool isMoneyball);
  void OnCPUPlayerHit(bool isMoneyball);
  void OnPlayerMiss(int positionIndex, int ballIndex);

  engine::Subscription playerHit_;
  engine::Subscription cpuHit_;
  engine::Subscription playerMiss_;
};
