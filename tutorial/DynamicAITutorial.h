#pragma once
// The tutorial match's scripted opponent: it scores its first shot, then keeps its lead over the player near
// the target difference, and alternates hit and miss once the player keeps missing or does not shoot at all.
// One shared asset for the whole process; everything it counts is reset when a target is set.

#include "match/opponent/DynamicAIBase.h"

class DynamicAITutorial : public DynamicAIBase {
 public:
  int playerMissesInRowThreshold = 0;
  int passiveBehaviourShotsThreshold = 0;
  static int ballCounter;
  bool firstHit = true;
  int playerMissesInRowCounter = 0;
  bool alternativeShots_shouldHit = true;
  bool cpuStartingToScore = false;
  int playerShotsTaken = 0;
  int cpuShotsTaken = 0;

  void SubscribeToEvents() override;
  void UnsubscribeToEvents() override;
  void SetTargetValue(int value) override;
  ShotValue DecideHitOrMiss(bool currentBallIsMoneyball) override;
  ShotValue MakeTheHit();
  ShotValue MakeTheMiss();
};
