#pragma once
// A court with the real hoop template, both launchers aimed at it and a shooter standing at any stand of the
// content's layout: throws one ball the way a launcher decides it and records what the ball met on its way.

#include <memory>
#include <string>
#include <vector>

#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/launch/ScoreChances.h"
#include "platform/engine/Core.h"
#include "platform/physics/colliders/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/match/CourtStage.h"
#include "scenes/match/MatchAudio.h"
#include "scenes/match/MatchStage.h"
#include "tests/match/FixedStand.h"
#include "tests/support/EngineTest.h"

namespace courttest {

using Layout = scenes::CourtStageLayout;

using rackshot::testing::FixedStand;

// What one ball met, in order: "AboveHoop", "CheckScore", "PotentialMiss" (falling or rising), "Rim", other
// bodies by name; and the events its side raised.
class FlightLog : public engine::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<std::string>* where = nullptr;  // where the ball was at each contact
  void OnTriggerEnter(engine::physics::Collider* other) override {
    const std::string& tag = other->gameObject()->tag();
    if (tag == "PotentialMiss") {
      const bool falling = GetComponent<engine::physics::Rigidbody>()->velocity().y < 0.f;
      log->push_back(falling ? "PotentialMiss falling" : "PotentialMiss rising");
    } else {
      log->push_back(tag);
    }
  }
  void OnCollisionEnter(const engine::physics::Collision& collision) override {
    log->push_back(collision.gameObject ? collision.gameObject->name() : "?");
    const engine::Vector3 at = transform()->position();
    if (where) where->push_back(log->back() + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + ")");
  }
};

class CourtShotTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scenes::BuildCourtHoop(nullptr);
    scenes::BuildMatchAudio(nullptr);
    engine::GameObject* hoop = engine::GameObject::Find("Hoop");
    ASSERT_NE(hoop, nullptr);

    table = std::make_unique<ScoreChances>();
    table->Load(nlohmann::json::parse(R"({"levels": [{"levelName": "Level 1", "level": 1, "percentsWithLimits": [
        {"percentDesc": "Air Ball", "percentValue": -2, "lowerLimit": 0, "upperLimit": 20},
        {"percentDesc": "Brick", "percentValue": -1, "lowerLimit": 20, "upperLimit": 40},
        {"percentDesc": "10%", "percentValue": 10, "lowerLimit": 40, "upperLimit": 70},
        {"percentDesc": "90%", "percentValue": 90, "lowerLimit": 70, "upperLimit": 100}]}]})"));

    engine::GameObject* player = engine::GameObject::Create("PlayerShooter");
    playerStand = player->AddComponent<FixedStand>();
    engine::GameObject* playerLauncher = engine::GameObject::Create("BallLauncher");
    launcher = playerLauncher->AddComponent<BallLauncher>();
    launcher->target = hoop->transform()->Find("Target");
    launcher->gameplayMode = playerStand;
    launcher->scoreChancesScriptableObjRef = table.get();

    engine::GameObject* opponent = engine::GameObject::Create("OpponentShooter");
    opponentStand = opponent->AddComponent<FixedStand>();
    engine::GameObject* opponentLauncher = engine::GameObject::Create("BallLauncherCPU");
    launcherCPU = opponentLauncher->AddComponent<BallLauncherCPU>();
    launcherCPU->target = hoop->transform()->Find("TargetCPU");
    launcherCPU->gameplayMode = opponentStand;

    // What each launcher decided, as the kind of flight it should make.
    for (auto* list : {&BallLauncher::OnPlayerShouldHit, &BallLauncherCPU::OnPlayerShouldHit})
      decisions.push_back(list->Subscribe([this](bool) { decided = "through"; }));
    for (auto* list : {&BallLauncher::OnPlayerShouldMiss, &BallLauncherCPU::OnPlayerShouldMiss})
      decisions.push_back(list->Subscribe([this](bool) { if (decided.empty()) decided = "off the rim"; }));
    for (auto* list : {&BallLauncher::OnAirBall, &BallLauncherCPU::OnAirBall})
      decisions.push_back(list->Subscribe([this] { decided = "touching nothing"; }));
    hits = BallData::OnHit.Subscribe([this](int, int, int) { events.push_back("OnHit"); });
    misses = BallData::OnMiss.Subscribe([this](int, int) { events.push_back("OnMiss"); });
    hitsCPU = BallDataCPU::OnHit.Subscribe([this](int, int, int) { events.push_back("OnHit"); });
    missesCPU = BallDataCPU::OnMiss.Subscribe([this](int, int) { events.push_back("OnMiss"); });
    Step();  // the launchers start: gravity, rim centre, bags
    launcher->SetupLuckConfig(0, 0, 0);
  }

  // A ball of the side at the release point of the stand, held (no gravity) until launched.
  engine::physics::Rigidbody* MakeBall(Layout::Side side, const engine::Vector3& at) {
    engine::GameObject* ball = scenes::BuildMatchBall(nullptr, side, at);
    auto* body = ball->GetComponent<engine::physics::Rigidbody>();
    body->setUseGravity(false);
    met.clear();
    contacts.clear();
    auto* flightLog = ball->AddComponent<FlightLog>();
    flightLog->log = &met;
    flightLog->where = &contacts;
    return body;
  }

  // Flies the launched ball until its side raised an event and a little after, or until its flight ended.
  void Fly() {
    RunUntil([this] { return !events.empty(); }, 5 * 60 + 5);
    RunFor(0.5);
  }

  std::unique_ptr<ScoreChances> table;
  FixedStand* playerStand = nullptr;
  FixedStand* opponentStand = nullptr;
  BallLauncher* launcher = nullptr;
  BallLauncherCPU* launcherCPU = nullptr;
  std::vector<std::string> met;       // what the last ball met
  std::vector<std::string> contacts;  // and where it touched something
  std::vector<std::string> events;
  std::string decided;  // through, off the rim, touching nothing
  engine::Subscription hits, misses, hitsCPU, missesCPU;
  std::vector<engine::Subscription> decisions;
};

}  // namespace courttest
