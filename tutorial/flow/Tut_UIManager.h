#pragma once
// The solo drill's screen: one indicator lit per scored ball, every drill shot reported, the drill's toasts,
// and the drill step left at the required number of scored balls.

#include "platform/engine/objects/Behaviour.h"
#include "tutorial/match/IDrillShotFeedback.h"

class Tut_UIManager : public engine::Behaviour, public IDrillShotFeedback {
 public:
  int requiredShotsForTutorial = 3;

  void IncreaseScore(int increment, int positionIndex, int ballIndex);
  void OnMiss(int positionIndex, int ballIndex);
  void PerfectBallNotification();
  void BrickBallNotification();
  void AirBallNotification();
  void EarlyOrLateNotification(bool isLate, bool isSlightly) override;
  void ShowToastMessage(bool isLate) override;
  void LogCloudEventShot(bool scored);
  void ActivateIndicator();
  int TotalScore() const { return totalScore; }

 private:
  int totalScore = 0;
};
