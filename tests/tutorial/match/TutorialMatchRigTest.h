#pragma once
// The tutorial's match rig with both tutorial characters placed and bound by their holders, as the tutorial
// court places them after the pick: a scripted opponent of its own, a drill screen and a match screen that
// record what the launcher tells them, and a record of every shot event (the tutorial's and the match's).

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/core/GlobalVariables.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/launch/IShotNotices.h"
#include "match/launch/ScoreChances.h"
#include "match/opponent/DynamicAIBase.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Transform.h"
#include "scenes/match/TutorialMatchRig.h"
#include "tests/support/EngineTest.h"
#include "tutorial/match/IDrillShotFeedback.h"
#include "tutorial/match/Tut_BallLauncher.h"
#include "tutorial/match/Tut_CustomizationPlayerHolder.h"
#include "tutorial/match/Tut_PlayerController.h"
#include "tutorial/match/Tut_PlayerControllerCPU.h"
#include "tutorial/match/Tut_PlayerControllerUI.h"
#include "tutorial/match/Tut_PlayerControllerUICPU.h"
#include "tutorial/match/Tut_RegularGameplayMode.h"

namespace tutmatch {

inline std::string Timing(const char* what, bool isLate, bool isSlightly) {
  return std::string(what) + " " + (isSlightly ? "slightly " : "") + (isLate ? "late" : "early");
}

// The drill's screen and the match screen write into one call log: "toast late", "notice slightly early",
// "status late", ...
class DrillScreen : public engine::Behaviour, public IDrillShotFeedback {
 public:
  std::vector<std::string> calls;
  void ShowToastMessage(bool isLate) override { calls.push_back(std::string("toast ") + (isLate ? "late" : "early")); }
  void EarlyOrLateNotification(bool isLate, bool isSlightly) override {
    calls.push_back(Timing("status", isLate, isSlightly));
  }
};

class MatchNotices : public engine::Behaviour, public IShotNotices {
 public:
  std::vector<std::string>* calls = nullptr;
  void EarlyOrLateNotification(bool isLate, bool isSlightly) override {
    calls->push_back(Timing("notice", isLate, isSlightly));
  }
};

// The scripted opponent's stand-in: answers the queued values (then plain misses) and counts its listeners.
class QueuedDecision : public DynamicAIBase {
 public:
  std::deque<ShotValue> answers;
  std::vector<bool> asked;  // the money-ball flag of every question
  int subscriptions = 0;
  int unsubscriptions = 0;
  void SubscribeToEvents() override { subscriptions += 1; }
  void UnsubscribeToEvents() override { unsubscriptions += 1; }
  ShotValue DecideHitOrMiss(bool isMoneyball) override {
    asked.push_back(isMoneyball);
    if (answers.empty()) return ShotValues::Miss;
    const ShotValue value = answers.front();
    answers.pop_front();
    return value;
  }
};

class TutorialMatchRigTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GlobalVariables::activeGameMode = GlobalVariables::GameMode::REGULAR;
    // The remote power-bar modifier has arrived.
    GlobalVariables::powerBarSpeedModifPercent = 30.f;
    GlobalVariables::powerBarLoadedFromRemote = true;
    // The match before left the perfect sound's pitch raised.
    BallLauncher::pitch = 1.09f;
    scenes::WireTutorialMatchLinks();
    Record();

    clock = engine::GameObject::Create("MatchClock")->AddComponent<TimerTickGameplay>();
    clock->tutorial = true;
    skills = engine::GameObject::Create("SkillsController")->AddComponent<SkillsController>();
    rig = scenes::BuildTutorialPlayerScene(nullptr);
    launcher = rig->transform()->Find("BallLauncher")->GetComponent<Tut_BallLauncher>();
    screens = engine::GameObject::Create("DrillScreen")->AddComponent<DrillScreen>();
    launcher->tut_UIManager = screens;
    auto* notices = engine::GameObject::Create("MatchScreen")->AddComponent<MatchNotices>();
    notices->calls = &screens->calls;
    launcher->vsUIManager = notices;
    decision = engine::Assets::Add("TutorialDecision", std::make_unique<QueuedDecision>());
    playerHolder = rig->transform()->Find("PlayerHolder");
    opponentHolder = rig->transform()->Find("CPUHolder");
    opponentHolder->GetComponent<Tut_PlayerControllerUICPU>()->tutorialAI = decision;
    Step();

    // Each holder's character keeps its side's shooter.
    engine::GameObject* playerCharacter = scenes::BuildTutorialCharacter(playerHolder, "Player");
    engine::GameObject* opponentCharacter = scenes::BuildTutorialCharacter(opponentHolder, "Opponent");
    engine::Transform* playerRig = playerCharacter->transform()->GetChild(0);
    engine::Transform* opponentRig = opponentCharacter->transform()->GetChild(0);
    engine::DestroyImmediate(playerRig->GetComponent<Tut_PlayerControllerCPU>());
    engine::DestroyImmediate(opponentRig->GetComponent<Tut_PlayerController>());
    player = playerRig->GetComponent<Tut_PlayerController>();
    opponent = opponentRig->GetComponent<Tut_PlayerControllerCPU>();
    Step();
    playerHolder->GetComponent<Tut_CustomizationPlayerHolder>()->Initialize(player, opponent);
    opponentHolder->GetComponent<Tut_CustomizationPlayerHolder>()->Initialize(player, opponent);
    playerStage = rig->transform()->Find("PlayerStage")->GetComponent<Tut_RegularGameplayMode>();
    opponentStage = rig->transform()->Find("OpponentStage")->GetComponent<Tut_RegularGameplayMode>();
    config = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO");
    Step();
  }

  void TearDown() override {
    recorded.clear();
    EngineTest::TearDown();
  }

  // The manager's drill start: the drill on, right hand, the one-time balance, the drill spot, a ball.
  void StartDrill() {
    Tut_PlayerController::SoloTutorialPhase = true;
    player->SetupPreferredHand(false);
    player->ModifyPowerBarBalance();
    player->InitSetPositionCenter();
    player->GetBall();
    player->CanPlay = true;
  }

  engine::Transform* DrillRack() const { return playerStage->racksHolder->GetChild(Tut_RegularGameplayMode::kTutorialRackChild); }
  engine::Transform* DrillHolder() const { return RegularGameplayMode::BallHolder(DrillRack()); }

  // A launcher table: below 0.2 an air ball, below 0.4 a brick, above a gap (a plain miss, no band to roll).
  void UseMissTable() {
    table = std::make_unique<ScoreChances>();
    table->Load(nlohmann::json::parse(R"({"levels": [{"levelName": "Level 1", "level": 1, "percentsWithLimits": [
        {"percentDesc": "Air Ball", "percentValue": -2, "lowerLimit": 0, "upperLimit": 20},
        {"percentDesc": "Brick", "percentValue": -1, "lowerLimit": 20, "upperLimit": 40}]}]})"));
    launcher->scoreChancesScriptableObjRef = table.get();
    launcher->setPlayerLevelIndex(1);
  }

  std::vector<std::string> recorded;  // "tut perfect", "tut hit", ..., "vs miss"
  TimerTickGameplay* clock = nullptr;
  SkillsController* skills = nullptr;
  engine::GameObject* rig = nullptr;
  Tut_BallLauncher* launcher = nullptr;
  DrillScreen* screens = nullptr;
  QueuedDecision* decision = nullptr;
  engine::Transform* playerHolder = nullptr;
  engine::Transform* opponentHolder = nullptr;
  Tut_PlayerController* player = nullptr;
  Tut_PlayerControllerCPU* opponent = nullptr;
  Tut_RegularGameplayMode* playerStage = nullptr;
  Tut_RegularGameplayMode* opponentStage = nullptr;
  const SkillsConfigSO* config = nullptr;
  std::unique_ptr<ScoreChances> table;

 private:
  void Record() {
    for (const char* side : {"tut", "vs"}) {
      const bool tut = side[0] == 't';
      const std::string prefix = std::string(side) + " ";
      auto& perfect = tut ? Tut_BallLauncher::OnPerfectScored : BallLauncher::OnPerfectScored;
      auto& brick = tut ? Tut_BallLauncher::OnBrickBall : BallLauncher::OnBrickBall;
      auto& air = tut ? Tut_BallLauncher::OnAirBall : BallLauncher::OnAirBall;
      auto& luck = tut ? Tut_BallLauncher::OnLuckScored : BallLauncher::OnLuckScored;
      auto& hit = tut ? Tut_BallLauncher::OnPlayerShouldHit : BallLauncher::OnPlayerShouldHit;
      auto& miss = tut ? Tut_BallLauncher::OnPlayerShouldMiss : BallLauncher::OnPlayerShouldMiss;
      subscriptions_.push_back(perfect.Subscribe([this, prefix] { recorded.push_back(prefix + "perfect"); }));
      subscriptions_.push_back(brick.Subscribe([this, prefix] { recorded.push_back(prefix + "brick"); }));
      subscriptions_.push_back(air.Subscribe([this, prefix] { recorded.push_back(prefix + "air"); }));
      subscriptions_.push_back(luck.Subscribe([this, prefix] { recorded.push_back(prefix + "luck"); }));
      subscriptions_.push_back(hit.Subscribe([this, prefix](bool) { recorded.push_back(prefix + "hit"); }));
      subscriptions_.push_back(miss.Subscribe([this, prefix](bool) { recorded.push_back(prefix + "miss"); }));
    }
  }

  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace tutmatch
