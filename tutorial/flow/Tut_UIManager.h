#pragma once
// The solo drill's screen: one indicator lit per scored ball, every drill shot reported, the drill's toasts,
// and the drill step left at the required number of scored balls. It listens to the player's balls and to the
// tutorial launcher's shot events only while it is enabled; the step after the drill removes it, so the match
// that follows is not counted here.

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "tutorial/match/IDrillShotFeedback.h"

class TutorialController;
class ToastMessageHandler;

class Tut_UIManager : public engine::Behaviour, public IDrillShotFeedback {
 public:
  static constexpr const char* kToastLate = "Try to release finger earlier!";
  static constexpr const char* kToastEarly = "Try holding finger a bit longer!";

  // One per required ball; the first child of each is its lit state.
  std::vector<engine::Ref<engine::Transform>> scoreIndicators;
  engine::Ref<TutorialController> tutorialController;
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
  int TotalShots() const { return totalShots; }
  int ScoredBalls() const { return scoreIndicatorIndex; }
  const std::string& LastBallStatus() const { return lastBallStatus; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<ToastMessageHandler> toastMessageHandler;
  int scoreIndicatorIndex = 0;
  int totalShots = 0;
  int totalScore = 0;
  int tempShots = 0;
  int tempAirballs = 0;
  int tempBrickballs = 0;
  int tempPerfectBalls = 0;
  std::string lastBallStatus;
  std::vector<engine::Subscription> subscriptions_;
};
