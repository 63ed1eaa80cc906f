/*
 * Assembles the tutorial court and hands control to a chain of phases. The rig, the court screen
 * and the two characters are built first, then the match manager that points at them, and the
 * chain comes last because its actions need the manager and the pick. While the scene runs, each
 * phase's enter and exit actions drive the manager, and the drill's indicators and toast are found
 * again by their path under Canvas. Callbacks keep engine::Ref handles and test them before use,
 * so an action whose object is gone does nothing.
 */
#include "scenes/match/City1Tutorial.h"

#include <string>

#include "foundation/values/AssetFields.h"
#include "match/MatchLinks.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/CPUDifficultyData.h"
#include "match/screen/VSUIManager.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/stats/VSStatisticsCPU.h"
#include "match/stats/VSStatisticsPlayer.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/render/Camera.h"
#include "scenes/HomeTutorial.h"
#include "scenes/SceneData.h"
#include "scenes/TutorialChain.h"
#include "scenes/UiBuilder.h"
#include "scenes/match/City1New.h"
#include "scenes/match/TutorialMatchRig.h"
#include "scenes/match/TutorialPickScreen.h"
#include "shell/menus/Menu.h"
#include "shell/scenes/SceneController.h"
#include "tutorial/DynamicAITutorial.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPlayerSelector.h"
#include "tutorial/flow/Tut_UIManager.h"
#include "tutorial/flow/Tut_VSGameplayManager.h"
#include "tutorial/match/Tut_BallLauncher.h"
#include "tutorial/match/Tut_CustomizationPlayerHolder.h"
#include "tutorial/match/Tut_PlayerControllerUICPU.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using Manager = engine::Ref<Tut_VSGameplayManager>;
using Chain = TutorialChain;

constexpr const char* kMessages = "Tutorial/CourtTutorial";
// Used both to create the holder and to find it again by path, so the two places cannot drift
// apart.
constexpr const char* kIndicators = "DrillIndicators";
constexpr const char* kScriptedOpponent = "DynamicAITutorial";
constexpr const char* kToastBody = "Body";
// The pick leaves its step once it has placed the two characters; they settle before the drill starts.
constexpr float kDrillDelay = 0.5f;
// The last drill ball has settled before the message shows.
constexpr float kDrillDoneDelay = 1.f;

// The tutorial match's settings on the court's controller.
void ReadMatchSettings(TutorialController* controller) {
  const SceneData data(SceneController::kTutorialScene);
  const AssetFields fields(data.Section("TutorialController"), SceneController::kTutorialScene);
  fields.Read("gameplayTimerDurationInSeconds", controller->gameplayTimerDurationInSeconds);
  fields.Read("cpuDifficulty", controller->cpuDifficulty);
  // A length of zero or below becomes 60, so the controller leaves here with a positive match
  // length; 45, for instance, passes unchanged.
  if (controller->gameplayTimerDurationInSeconds <= 0) {
    engine::Debug::LogError("City1Tutorial: no tutorial match length; the match lasts 60 s");
    controller->gameplayTimerDurationInSeconds = 60;
  }
}

// The drill's indicators, one per required ball, each lit by its first child.
Tut_UIManager* BuildDrillScreen(Transform* canvas, TutorialController* controller) {
  // The component sits on the controller's object while the indicators hang under the canvas.
  // Hiding the holder therefore leaves the component itself active.
  auto* drill = controller->gameObject()->AddComponent<Tut_UIManager>();
  drill->tutorialController = controller;
  GameObject* holder = Place(kIndicators, canvas, {0.4f, 0.75f}, {0.6f, 0.8f});
  for (int i = 0; i < drill->requiredShotsForTutorial; ++i) {
    // Splits the holder's width evenly. With three required shots, the second indicator (i = 1)
    // runs from 1/3 to 2/3. The casts matter: integer division would give 0 for each left edge.
    const float left = static_cast<float>(i) / static_cast<float>(drill->requiredShotsForTutorial);
    const float right = static_cast<float>(i + 1) / static_cast<float>(drill->requiredShotsForTutorial);
    GameObject* indicator = Place("Indicator" + std::to_string(i + 1), holder->transform(), {left, 0.f}, {right, 1.f});
    // Created first so that it is child 0, the one that lights the indicator, and switched off
    // because no ball has gone in yet. The indicator object around it stays active.
    Picture("Lit", indicator->transform(), {0.f, 0.f}, {1.f, 1.f})->gameObject()->SetActive(false);
    drill->scoreIndicators.emplace_back(indicator->transform());
  }
  // Stays hidden through the pick; the Drill step shows it together with the player.
  holder->SetActive(false);
  return drill;
}

// The court screen's toast gets its body (child 0) and the message text (child 1 of the body) for the drill's
// toasts; hidden until the first one shows, and again after the drill.
void BuildDrillToast(Transform* canvas) {
  // BuildCourtScreen has to run before this, since the toast is looked up on its canvas. Without
  // one the drill merely loses its toasts and the rest of the scene is still built.
  Transform* toast = canvas->Find("Toast");
  if (!toast) {
    engine::Debug::LogError("City1Tutorial: the court screen has no \"Toast\"; the drill's toasts stay silent");
    return;
  }
  GameObject* body = Place(kToastBody, toast, {0.f, 0.f}, {1.f, 1.f});
  // Creation order sets the child indexes: the panel becomes child 0 and the text child 1.
  // Anything added to the body belongs after the text.
  Picture("Panel", body->transform(), {0.f, 0.f}, {1.f, 1.f});
  Label("Text", body->transform(), "");
  body->SetActive(false);
}

// Looks the body up on each call, so the chain's action has nothing to capture. A missing body is
// ignored, which covers a court screen that had no toast to put it in.
void HideDrillToast() {
  if (GameObject* body = GameObject::Find(std::string("Canvas/Toast/") + kToastBody)) body->SetActive(false);
}

void ShowIndicators(bool shown) {
  if (GameObject* holder = GameObject::Find(std::string("Canvas/") + kIndicators)) holder->SetActive(shown);
}

// The match's start, for the first match and every replay.
Chain::Action StartMatch(const Manager& manager) {
  // Returns an action instead of starting anything: the manager is tested when the phase runs it,
  // not when the chain is built.
  return [manager] {
    if (!manager) return;
    // In an unbroken run DrillDone has already made this call, and each replay makes it again, so
    // it must tolerate repetition. It is still needed here because a restart from
    // INITIAL_SHOTS_DONE skips DrillDone.
    manager->DestroyTutUIManager();
    manager->SetupGameplayTimer();
    manager->StartTutorialWithOpponent();
  };
}

// Steps run in the order they are created here, so moving a block changes the tutorial. The
// actions outlive this function and capture the Ref copies, not the raw pointers passed in.
void BuildChain(TutorialController* controller, TutorialPlayerSelector* selector, Tut_VSGameplayManager* manager) {
  Chain chain(controller);
  const Manager m = manager;
  const engine::Ref<TutorialPlayerSelector> pick = selector;

  // The pick: its Confirm saves the checkpoint; it leaves the step once it has placed the characters, 3.5 s
  // later.
  TutorialPhase* step = chain.Step("PlayerSelect", 0.5f);
  // The pick is set up on entry, while its hint waits for the step's 0.5 s delay.
  step->OnEnterPhaseImmediately = {[pick] {
    if (pick) pick->InitializePlayerSelect();
  }};
  step->OnEnterPhaseAfterDelay = {chain.Hint("0")};
  step->OnExitPhase = {chain.Next()};
  Chain::Saves(step, TutorialCheckpoint::PLAYER_SELECTED);

  // The drill: three balls in leave it (the drill's screen reports them).
  step = chain.Step("Drill", kDrillDelay);
  // The indicators come before the manager test because they do not depend on it. The player is
  // shown first and only then allowed to shoot.
  step->OnEnterPhaseAfterDelay = {chain.Hint("1"), [m] {
                                    ShowIndicators(true);
                                    if (!m) return;
                                    m->ShowPlayer();
                                    m->EnablePlayerToShoot();
                                  }};
  step->OnExitPhase = {chain.Next()};

  step = chain.Step("DrillDone", kDrillDoneDelay);
  // Shooting ends on entry, but the indicators and the toast stay up for the 1 s delay, so the
  // last ball's result can be seen before the message replaces them.
  step->OnEnterPhaseImmediately = {[m] {
    if (!m) return;
    m->DisablePlayerToShoot();
    m->DestroyTutUIManager();
  }};
  step->OnEnterPhaseAfterDelay = {[] {
                                    ShowIndicators(false);
                                    HideDrillToast();
                                  },
                                  chain.Message("2")};
  step->OnExitPhase = {chain.Next()};
  Chain::Saves(step, TutorialCheckpoint::INITIAL_SHOTS_DONE);

  // The match; the match summary's branch leaves it.
  TutorialPhase* match = chain.Step("Match");
  // The list runs in order, clearing the screen before the match starts. No exit action advances
  // this step, because its follower depends on the match's outcome and is chosen by the branch.
  match->OnEnterPhaseImmediately = {chain.ClearGuidance(), [] { ShowIndicators(false); }, StartMatch(m)};

  TutorialPhase* result = chain.Step("Result");
  result->OnEnterPhaseImmediately = {[m] {
    if (m) m->ShowStatistics();
  }};
  Chain::Saves(result, TutorialCheckpoint::GAMEPLAY_FINISHED);

  // The replay after a loss or a draw: the message, then the match again with the same end.
  auto* replay = GameObject::Create("Replay", controller->transform())->AddComponent<TutorialPhase>();
  // The old match is reset on entry, but the clock and the new match start only on exit, so no
  // match time passes while the message is read.
  replay->OnEnterPhaseImmediately = {[m] {
    if (m) m->ResetGameplayMatch();
  }};
  replay->OnEnterPhaseAfterDelay = {chain.Message("3")};
  replay->OnExitPhase = {chain.ClearGuidance(), StartMatch(m)};
  // This phase is not made by chain.Step, so its links are set by hand. Pointing the alternative
  // at itself allows any number of retries: a loss, a draw and then a win give Match, Replay,
  // Replay, Result.
  replay->nextPhase = result;
  replay->nextPhaseAlternative = replay;
  // Set this late because the replay phase did not exist when the match step was created.
  match->nextPhaseAlternative = replay;
}

}  // namespace

void BuildCity1Tutorial() {
  GameObject::Create("CityElements");
  GameObject* rig = BuildTutorialPlayerScene(nullptr);
  const CourtScreen screen = BuildCourtScreen();
  // Each part of the court screen carries its own flag, so a part added to CourtScreen with a
  // tutorial form has to be switched here as well.
  screen.ui->tutorial = true;
  screen.clock->tutorial = true;
  screen.playerStatistics->tutorial = true;
  screen.opponentStatistics->tutorial = true;
  // The drill's holder and the toast sit directly under this transform, and the path lookups above
  // expect it to be named "Canvas".
  Transform* canvas = screen.ui->transform()->parent();

  GameObject* characters = GameObject::Create("TutorialCharacters");
  TutorialPickCharacters pickCharacters;
  pickCharacters.character0 = BuildTutorialCharacter(characters->transform(), "Character0");
  pickCharacters.character1 = BuildTutorialCharacter(characters->transform(), "Character1");

  GameObject* controllerObject = GameObject::Create(TutorialController::kObjectName);
  auto* controller = controllerObject->AddComponent<TutorialController>();
  ReadMatchSettings(controller);

  auto* manager = GameObject::Create("Tut_VSGameplayManager")->AddComponent<Tut_VSGameplayManager>();
  manager->vsUIManager = screen.ui;
  manager->vSStatisticsPlayer = screen.playerStatistics;
  manager->vSStatisticsCPU = screen.opponentStatistics;
  manager->gameplayTimer = screen.clock;
  // This path and the ones below must match the names BuildTutorialPlayerScene gives the rig's
  // children. The results are used directly, so renaming a child there means changing it here too.
  manager->ballLauncherCPU = rig->transform()->Find("BallLauncherCPU")->gameObject()->GetComponent<BallLauncherCPU>();
  manager->cpuDifficultyDataScriptableObj = engine::Assets::Get<CPUDifficultyData>("CPUDifficultyData");
  manager->skillsConfigSO = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO");
  manager->playerCustomizationHolder =
      rig->transform()->Find("PlayerHolder")->gameObject()->GetComponent<Tut_CustomizationPlayerHolder>();
  manager->cpuPlayerCustomizationHolder =
      rig->transform()->Find("CPUHolder")->gameObject()->GetComponent<Tut_CustomizationPlayerHolder>();
  manager->mainCamera =
      rig->transform()->Find("CameraHolder/CameraArm/Main Camera")->gameObject()->GetComponent<engine::Camera>();
  manager->tutorialController = controller;
  // The opponent's bars hand the scripted opponent to whichever shooter becomes the opponent.
  if (auto* bars = rig->transform()->Find("CPUHolder")->gameObject()->GetComponent<Tut_PlayerControllerUICPU>()) {
    bars->tutorialAI = engine::Assets::Get<DynamicAITutorial>(kScriptedOpponent);
  }

  // The result menu's open action stages the result.
  const Manager managerRef = manager;
  screen.roundEnd->additionalLogicOnOpen.AddListener([managerRef] {
    if (managerRef) managerRef->OnRoundEndOpened();
  });

  Tut_UIManager* drill = BuildDrillScreen(canvas, controller);
  BuildDrillToast(canvas);
  // The launcher's notices go to the match screen, a drill miss's status and toast to the drill's screen.
  auto* launcher = rig->transform()->Find("BallLauncher")->gameObject()->GetComponent<Tut_BallLauncher>();
  launcher->vsUIManager = screen.ui;
  launcher->tut_UIManager = drill;

  TutorialPlayerSelector* selector = BuildTutorialPickScreen(canvas, controllerObject, pickCharacters, screen.ui);
  const engine::Ref<TutorialPlayerSelector> pick = selector;
  // The two hooks let the controller reach the pick and the manager without holding either of
  // them.
  controller->setupPlayersOnLoadFromCheckpoint = [pick] {
    if (pick) pick->SetupPlayersOnLoadFromCheckpoint();
  };
  controller->disablePlayersOnStart = [managerRef] {
    if (managerRef) managerRef->DisablePlayersOnStart();
  };
  BuildInstantResultButtons([managerRef] { if (managerRef) managerRef->ButtonClicked_InstantWin(); },
                            [managerRef] { if (managerRef) managerRef->ButtonClicked_InstantLose(); });
  // MatchLinks::tutorial is static and can outlive this scene, so the action captures nothing and
  // asks for the current manager at each call. With no manager the branch is skipped.
  MatchLinks::tutorial.tutorialPhaseBranch = [] {
    if (Tut_VSGameplayManager* found = Tut_VSGameplayManager::Instance()) found->TutorialPhaseBranch();
  };
  WireTutorialMatchLinks();

  BuildTutorialGuidance(controller, kMessages);
  // Runs after the guidance and the manager's wiring, so that everything the phases' actions reach
  // is already in place.
  BuildChain(controller, selector, manager);
}

}  // namespace scenes
