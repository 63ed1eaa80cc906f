/*
 * Turns ball events into the drill's progress and its analytics. The shot notifications leave a
 * status word behind; the next hit or miss sends that word with the shot and clears it, so a
 * status has to arrive before its ball's result. A hit also moves the score indicator on, and the
 * hit that reaches the required number tells the tutorial controller to leave the phase.
 */
#include "tutorial/flow/Tut_UIManager.h"

#include <array>

#include "match/ball/BallData.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"
#include "shell/widgets/ToastMessageHandler.h"
#include "tutorial/TutorialController.h"
#include "tutorial/match/Tut_BallLauncher.h"

namespace {
// The funnel event of the first, second and third scored drill ball.
constexpr std::array<const char*, 3> kScoredBallEvents = {"qv_tutorial_first_shot", "qv_tutorial_second_shot",
                                                          "qv_tutorial_third_shot"};
}  // namespace

// Old subscriptions are dropped first, so enabling twice cannot count one ball twice. The counters
// are not reset here: enabling again goes on from the old score.
void Tut_UIManager::OnEnable() {
  toastMessageHandler = ToastMessageHandler::Instance();
  subscriptions_.clear();
  subscriptions_.push_back(BallData::OnHit.Subscribe(
      [this](int increment, int positionIndex, int ballIndex) { IncreaseScore(increment, positionIndex, ballIndex); }));
  subscriptions_.push_back(
      BallData::OnMiss.Subscribe([this](int positionIndex, int ballIndex) { OnMiss(positionIndex, ballIndex); }));
  subscriptions_.push_back(Tut_BallLauncher::OnPerfectScored.Subscribe([this] { PerfectBallNotification(); }));
  subscriptions_.push_back(Tut_BallLauncher::OnBrickBall.Subscribe([this] { BrickBallNotification(); }));
  subscriptions_.push_back(Tut_BallLauncher::OnAirBall.Subscribe([this] { AirBallNotification(); }));
}

void Tut_UIManager::OnDisable() { subscriptions_.clear(); }

void Tut_UIManager::IncreaseScore(int increment, int, int) {
  engine::Debug::Log("USAO U INCREASE SCORE");
  totalScore += increment;
  totalShots += 1;
  tempShots += 1;
  // An earlier status such as "PerfectBall" is kept; only a hit that nothing described becomes
  // "NormalScore".
  if (lastBallStatus.empty()) lastBallStatus = "NormalScore";
  LogCloudEventShot(true);
  ActivateIndicator();
}

// A miss counts as a shot but moves no indicator, so misses alone never end the drill. With no
// status before it, it is reported with an empty one.
void Tut_UIManager::OnMiss(int, int) {
  totalShots += 1;
  tempShots += 1;
  LogCloudEventShot(false);
}

void Tut_UIManager::PerfectBallNotification() {
  lastBallStatus = "PerfectBall";
  tempPerfectBalls += 1;
}

void Tut_UIManager::BrickBallNotification() {
  lastBallStatus = "BrickBall";
  tempBrickballs += 1;
}

void Tut_UIManager::AirBallNotification() {
  lastBallStatus = "AirBall";
  tempAirballs += 1;
}

void Tut_UIManager::EarlyOrLateNotification(bool isLate, bool isSlightly) {
  if (isLate) {
    lastBallStatus = isSlightly ? "SlightlyLate" : "Late";
  } else {
    lastBallStatus = isSlightly ? "SlightlyEarly" : "Early";
  }
}

void Tut_UIManager::ShowToastMessage(bool isLate) {
  if (!toastMessageHandler) toastMessageHandler = ToastMessageHandler::Instance();
  if (!toastMessageHandler) return;
  toastMessageHandler->SetMessageText(isLate ? kToastLate : kToastEarly);
  toastMessageHandler->ShowMessage();
}

void Tut_UIManager::LogCloudEventShot(bool scored) {
  AnalyticsParameters parameters{{"tut_number_of_shoot", totalShots},
                                 {"tut_scored", scored ? 1 : 0},
                                 {"tut_status", lastBallStatus}};
  // Cleared once the parameters hold it, so that the next shot cannot inherit this one's status.
  lastBallStatus.clear();
  TutorialController::LogCloudEventDictionary("qv_tutorial_shot", std::move(parameters));
}

void Tut_UIManager::ActivateIndicator() {
  // A ball scored after the last indicator (the drill's step is already left) lights nothing.
  if (scoreIndicatorIndex >= requiredShotsForTutorial) {
    engine::Debug::LogWarning("Tut_UIManager: a drill ball scored after the drill's last indicator");
    return;
  }
  const auto index = static_cast<std::size_t>(scoreIndicatorIndex);
  // A missing indicator lights nothing, but the ball still counts towards the end of the drill.
  if (index < scoreIndicators.size() && scoreIndicators[index] && scoreIndicators[index]->childCount() > 0) {
    scoreIndicators[index]->GetChild(0)->gameObject()->SetActive(true);
  }
  scoreIndicatorIndex += 1;
  if (index < kScoredBallEvents.size()) TutorialController::LogCloudEvent(kScoredBallEvents[index]);
  tempShots = 0;
  tempAirballs = 0;
  tempBrickballs = 0;
  // With 3 required balls, the third raises the index from 2 to 3 and leaves the phase; a fourth
  // stops at the check above.
  if (scoreIndicatorIndex == requiredShotsForTutorial && tutorialController) tutorialController->InvokeOnExitPhase();
}
