/*
 * Builds the tutorial's version of the regular match rig and connects it to the match code.
 * BuildTutorialPlayerScene passes factories to BuildMatchRig so that the launcher and bars are the
 * tutorial's kinds, fills both stages, then adds a drill rack and a spawn point for drill balls.
 * The later static casts rely on those factories. Characters are built separately, and
 * WireTutorialMatchLinks installs the callbacks through which match code reaches the tutorial's
 * launcher and phase.
 */
#include "scenes/match/TutorialMatchRig.h"

#include "match/MatchLinks.h"
#include "match/ball/BallData.h"
#include "match/shooter/TransparentCPU.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"
#include "scenes/match/MatchCharacter.h"
#include "scenes/match/MatchStage.h"
#include "tutorial/match/Tut_BallLauncher.h"
#include "tutorial/match/Tut_CustomizationPlayerHolder.h"
#include "tutorial/match/Tut_PlayerController.h"
#include "tutorial/match/Tut_PlayerControllerCPU.h"
#include "tutorial/match/Tut_PlayerControllerUI.h"
#include "tutorial/match/Tut_PlayerControllerUICPU.h"
#include "tutorial/match/Tut_RegularGameplayMode.h"

namespace scenes {

namespace {

using Side = CourtStageLayout::Side;

// The drill rack stands on the court's middle line, in front of the middle racks of both rows.
constexpr engine::Vector3 kDrillRackPosition{0.f, 0.f, 5.9f};

// The drill rack: a player rack at the drill spot whose balls belong to the drill (their reset hands them to
// the tutorial launcher).
engine::Transform* DrillRack(engine::Transform* racks, const MatchRig::BallLooks& looks) {
  // The index must be a valid rack of the layout, since BuildMatchRack looks up a place with it
  // and stamps it on the balls. The balls keep the index, while the name and place are overwritten
  // below.
  engine::GameObject* drill = BuildMatchRack(racks, Side::Player, Tut_RegularGameplayMode::kTutorialRackIndex, looks);
  drill->setName(kTutorialRackName);
  drill->transform()->setPosition(kDrillRackPosition);
  // With no rotation the shelf's row of balls runs along the world's x axis.
  drill->transform()->setRotation(engine::math::Identity());
  engine::Transform* holder = RegularGameplayMode::BallHolder(drill->transform());
  // A rack without a holder skips the loop, and a child without BallData is passed over. The flag
  // marks balls whose reset goes through the tutorialReposition hook set in
  // WireTutorialMatchLinks.
  for (int j = 0; holder && j < holder->childCount(); ++j) {
    if (auto* ball = holder->GetChild(j)->GetComponent<BallData>()) ball->tutorialBall = true;
  }
  return drill->transform();
}

// Follows the same steps as the regular scene's stage, and also fills in racksHolder and
// rackTemplate. The typed pointer is returned because the tutorial's bars need it besides the base
// pointer set by WireMatchStage.
Tut_RegularGameplayMode* Stage(MatchRig& rig, Side side) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  const bool player = side == Side::Player;
  engine::GameObject* stageObject = rig.stages[static_cast<std::size_t>(side)];
  auto* stage = stageObject->AddComponent<Tut_RegularGameplayMode>();
  stage->usePresetRacks = true;
  stage->tutorial = true;
  stage->numberOfRacks = CourtStageLayout::kRacks;
  stage->numberOfBallsInRack = layout.ballsPerRack;
  // The opponent walks its row from the far end.
  stage->playerDecrement = !player;
  stage->targetHoop = rig.hoop->transform();
  stage->moneyballMaterial = rig.looks.moneyball;
  engine::GameObject* racks = engine::GameObject::Create(player ? "PlayerRacks" : "OpponentRacks", stageObject->transform());
  // Kept because DrillRack later adds its rack under this object. That rack becomes a sixth child
  // but is not entered in racksPositions, so the row itself still has five.
  stage->racksHolder = racks->transform();
  for (int i = 0; i < CourtStageLayout::kRacks; ++i) {
    stage->racksPositions.emplace_back(BuildMatchRack(racks->transform(), side, i, rig.looks)->transform());
  }
  // The template's function outlives this call and the caller's rig, so it captures a copy; a
  // reference would dangle. The copy still shares the same materials. Racks made from the template
  // start at the place of rack 0, with balls marked as rack 0.
  const MatchRig::BallLooks looks = rig.looks;
  stage->rackTemplate = engine::Template(player ? "TutorialRackPlayer" : "TutorialRackOpponent",
                                         [side, looks](engine::Transform* parent) {
                                           return BuildMatchRack(parent, side, 0, looks);
                                         });
  engine::GameObject* pool = engine::GameObject::Create("TempBallsPool", stageObject->transform());
  pool->transform()->setPosition(layout.tempBallsPool[static_cast<std::size_t>(side)]);
  stage->tempBallsPool = pool->transform();
  WireMatchStage(rig, side, stage);
  return stage;
}

}  // namespace

engine::GameObject* BuildTutorialPlayerScene(engine::Transform* parent) {
  const CourtStageLayout& layout = CourtStageLayout::Get();
  MatchRigComponents kinds;
  kinds.launcher = [](engine::GameObject& object) -> BallLauncher* { return object.AddComponent<Tut_BallLauncher>(); };
  kinds.playerBars = [](engine::GameObject& object) -> PlayerControllerUI* {
    return object.AddComponent<Tut_PlayerControllerUI>();
  };
  kinds.opponentBars = [](engine::GameObject& object) -> PlayerControllerUICPU* {
    return object.AddComponent<Tut_PlayerControllerUICPU>();
  };
  MatchRig rig = BuildMatchRig(kTutorialPlayerSceneName, parent, kinds);
  // The scripted opponent decides instead of the match's decision and its court lists.
  rig.opponentBars->selectedAI = nullptr;
  rig.opponentBars->AIgamesOrderSO = nullptr;

  Tut_RegularGameplayMode* playerStage = Stage(rig, Side::Player);
  Tut_RegularGameplayMode* opponentStage = Stage(rig, Side::Opponent);
  // Must come after the player's Stage call, which creates the racks holder used as the parent.
  DrillRack(playerStage->racksHolder.get(), rig.looks);
  engine::GameObject* spawn = engine::GameObject::Create("DrillBallSpawn", rig.stages[0]->transform());
  // One radius above the height at which a ball rests, so a new ball starts clear of the shelf.
  // With a shelf at 1 and a radius of 0.12, the resting centre is 1.12 and the spawn height 1.24.
  spawn->transform()->setPosition(kDrillRackPosition +
                                  engine::Vector3{0.f, layout.shelfHeight + 2.f * layout.ballRadius, 0.f});
  static_cast<Tut_BallLauncher*>(rig.launcher)->ballSpawnPosition = spawn->transform();

  static_cast<Tut_PlayerControllerUI*>(rig.playerBars)->tut_gameplayMode = playerStage;
  static_cast<Tut_PlayerControllerUICPU*>(rig.opponentBars)->tut_gameplayMode = opponentStage;
  // Both holders get the same component, and the flag tells it which side it serves.
  rig.playerBars->gameObject()->AddComponent<Tut_CustomizationPlayerHolder>()->cpuPlayer = false;
  rig.opponentBars->gameObject()->AddComponent<Tut_CustomizationPlayerHolder>()->cpuPlayer = true;
  return rig.root;
}

// One character rig receives both the player's and the opponent's controller, each wired to the
// same transforms.
engine::GameObject* BuildTutorialCharacter(engine::Transform* parent, const std::string& name) {
  return BuildCharacterRig(parent, name, [](engine::GameObject& rig) {
    WireShooterToRig(*rig.AddComponent<Tut_PlayerController>(), rig.transform());
    WireShooterToRig(*rig.AddComponent<Tut_PlayerControllerCPU>(), rig.transform());
  });
}

void WireTutorialMatchLinks() {
  // The phase is read on each call, so the caller gets its current value and not the one at wiring
  // time.
  MatchLinks::tutorial.soloTutorialPhase = [] { return Tut_PlayerController::SoloTutorialPhase; };
  MatchLinks::tutorial.tutorialShotEvents = [] {
    // Hands out the addresses of the launcher's static events, so a listener attaches to the
    // events themselves and needs no launcher instance.
    return MatchLinks::TutorialShotEvents{&Tut_BallLauncher::OnPerfectScored, &Tut_BallLauncher::OnBrickBall,
                                          &Tut_BallLauncher::OnAirBall, &Tut_BallLauncher::OnLuckScored};
  };
  BallData::tutorialReposition = [](BallData& ball) {
    // Without a tutorial launcher the hook does nothing and the ball stays as it is.
    if (Tut_BallLauncher* launcher = Tut_BallLauncher::Instance()) launcher->Tut_RepositionBall(ball);
  };
}

}  // namespace scenes
