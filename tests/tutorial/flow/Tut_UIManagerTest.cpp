/*
 * Drives the tutorial's shooting drill by raising the static ball events by hand and checks what
 * the drill's manager makes of them: lit indicators, totals, analytics reports and the leaving of
 * the step. A status, from EarlyOrLateNotification or a launcher event, has to come before the hit
 * or miss it describes, because that hit or miss sends the report. The fixture builds a one-step
 * chain with three indicators and reads results back from the scene, the journal and the recorded
 * analytics events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/ball/BallData.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Text.h"
#include "shell/widgets/ToastMessageHandler.h"
#include "tests/tutorial/TutorialSceneTest.h"
#include "tutorial/flow/Tut_UIManager.h"
#include "tutorial/match/Tut_BallLauncher.h"

namespace {

using engine::services::Parameter;

class Tut_UIManagerTest : public rackshot::testing::TutorialSceneTest {
 protected:
  // The drill's step is the chain's first; leaving it is noted as "Drill left".
  void LoadDrill() {
    controller = LoadTutorialScene([this](TutorialController* c) {
      TutorialPhase* drill = AddStep(c, "Drill");
      drill->OnExitPhase = {[this] { journal.push_back("Drill left"); }};
      c->initialPhase = drill;
      drill_ = c->gameObject()->AddComponent<Tut_UIManager>();
      drill_->tutorialController = c;
      // The number of indicators is the number of scored balls that ends the drill. Lit() reads
      // child 0 of an indicator, so the light has to be its first child.
      for (int i = 0; i < 3; ++i) {
        auto* indicator = engine::GameObject::Create("Indicator" + std::to_string(i), c->transform());
        engine::GameObject::Create("Lit", indicator->transform())->SetActive(false);
        drill_->scoreIndicators.emplace_back(indicator->transform());
      }
    });
    Step(1);  // the controller starts
  }

  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (const auto& indicator : drill_->scoreIndicators) lit.push_back(indicator->GetChild(0)->gameObject()->activeSelf());
    return lit;
  }

  std::vector<std::vector<Parameter>> ShotReports() {
    std::vector<std::vector<Parameter>> reports;
    for (const auto& event : services().analytics().events())
      if (event.name == "qv_tutorial_shot") reports.push_back(event.parameters);
    return reports;
  }

  // Same parameter order as the sent event, since the vectors are compared element by element.
  static std::vector<Parameter> Shot(int number, int scored, const std::string& status) {
    return {{"tut_number_of_shoot", number}, {"tut_scored", scored}, {"tut_status", status}};
  }

  TutorialController* controller = nullptr;
  Tut_UIManager* drill_ = nullptr;
};

TEST_F(Tut_UIManagerTest, ThreeScoredBallsLightTheIndicatorsReportEveryShotAndLeaveTheDrill) {
  LoadDrill();
  // The status waits for the next ball and is used up by it: the miss below reports SlightlyLate,
  // and the hit after that, with none pending, NormalScore.
  drill_->EarlyOrLateNotification(true, true);
  BallData::OnMiss.Raise(0, 0);
  BallData::OnHit.Raise(2, 0, 1);  // no status: an ordinary score
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  drill_->EarlyOrLateNotification(false, false);
  BallData::OnMiss.Raise(0, 2);
  Tut_BallLauncher::OnPerfectScored.Raise();
  BallData::OnHit.Raise(3, 0, 3);
  Tut_BallLauncher::OnBrickBall.Raise();
  BallData::OnMiss.Raise(0, 4);
  // Two balls have scored so far, one short of the three indicators.
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "Drill left") == journal.end());
  BallData::OnHit.Raise(2, 0, 5);

  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
  // The first argument of OnHit is the points: 2 + 3 + 2 = 7 from three hits, with three misses
  // making up the six shots.
  EXPECT_EQ(drill_->TotalScore(), 7);
  EXPECT_EQ(drill_->TotalShots(), 6);
  EXPECT_EQ(ShotReports(), (std::vector<std::vector<Parameter>>{
                               Shot(1, 0, "SlightlyLate"), Shot(2, 1, "NormalScore"), Shot(3, 0, "Early"),
                               Shot(4, 1, "PerfectBall"), Shot(5, 0, "BrickBall"), Shot(6, 1, "NormalScore")}));
  std::vector<std::string> funnel;
  for (const std::string& name : EventNames())
    if (name != "qv_tutorial_shot") funnel.push_back(name);
  EXPECT_EQ(funnel, (std::vector<std::string>{"qv_tutorial_start", "qv_tutorial_first_shot", "qv_tutorial_second_shot",
                                              "qv_tutorial_third_shot"}));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Drill left"), 1);
  EXPECT_TRUE(log().Contains("USAO U INCREASE SCORE"));

  // A ball that scores after the last indicator lights nothing and leaves nothing again.
  BallData::OnHit.Raise(2, 0, 6);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Drill left"), 1);
  EXPECT_EQ(drill_->ScoredBalls(), 3);
}

TEST_F(Tut_UIManagerTest, ListensOnlyWhileEnabled) {
  LoadDrill();
  drill_->setEnabled(false);
  BallData::OnHit.Raise(2, 0, 0);
  BallData::OnMiss.Raise(0, 1);
  Tut_BallLauncher::OnAirBall.Raise();
  EXPECT_EQ(drill_->TotalShots(), 0);
  // The air ball's status was not kept either, so it cannot attach to a later ball.
  EXPECT_TRUE(drill_->LastBallStatus().empty());
  EXPECT_TRUE(ShotReports().empty());

  drill_->setEnabled(true);
  Tut_BallLauncher::OnAirBall.Raise();
  BallData::OnMiss.Raise(0, 1);
  // Numbered 1: the balls raised while disabled were not counted.
  EXPECT_EQ(ShotReports(), (std::vector<std::vector<Parameter>>{Shot(1, 0, "AirBall")}));
}

TEST_F(Tut_UIManagerTest, AMissShowsTheToastForItsSide) {
  LoadDrill();
  // The scene's toast: the animated body at child 0, its message text at child 1 of the body.
  auto* toast = engine::GameObject::Create("Toast")->AddComponent<ToastMessageHandler>();
  auto* body = engine::GameObject::Create("Body", toast->transform());
  // Takes child 0 of the body so that the text becomes child 1.
  engine::GameObject::Create("Icon", body->transform());
  toast->messageText = engine::GameObject::Create("Text", body->transform())->AddComponent<engine::ui::Text>();
  Step(1);
  // True stands for a late release, as the first argument of EarlyOrLateNotification does above.
  drill_->ShowToastMessage(true);
  EXPECT_EQ(toast->messageText->text(), "Try to release finger earlier!");
  drill_->ShowToastMessage(false);
  EXPECT_EQ(toast->messageText->text(), "Try holding finger a bit longer!");
}

}  // namespace
