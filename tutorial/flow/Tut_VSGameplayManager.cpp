/*
 * Runs the tutorial's play from the placed characters to the result. The opponent's plan is drawn
 * at the start but waits for SetupPlayersAfterPlayerSelection, which gives each character its role
 * and sets the two controllers that nearly everything else here works on. The solo drill then uses
 * the player alone; StartTutorialWithOpponent brings both to the court, hands out the balls and
 * starts the countdown that opens play. After the match the final scores choose the tutorial's
 * next phase, the pack and the result poses.
 */
#include "tutorial/flow/Tut_VSGameplayManager.h"

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/dressing/CharacterSetUp.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "match/MatchTuning.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/director/ResultPose.h"
#include "match/director/VSGameplayManager.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/OpponentMatchPlan.h"
#include "match/opponent/DynamicAIBase.h"
#include "match/screen/VSUIManager.h"
#include "match/shooter/TransparentCPU.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/stats/VSStatistics.h"
#include "match/stats/VSStatisticsCPU.h"
#include "match/stats/VSStatisticsPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "tutorial/TutorialController.h"
#include "tutorial/flow/Tut_UIManager.h"
#include "tutorial/match/Tut_CustomizationPlayerHolder.h"
#include "tutorial/match/Tut_PlayerController.h"
#include "tutorial/match/Tut_PlayerControllerCPU.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

bool Tut_VSGameplayManager::applicationIsQuitting = false;

namespace {
// Registered during static initialisation, so that a reset of the process state also clears the
// quitting flag and the cached instance; otherwise Instance would go on returning null after a
// quit.
const bool registered =
    engine::ProcessState::RegisterReset("Tut_VSGameplayManager", [] { Tut_VSGameplayManager::ResetStatics(); });

void SwitchAnimation(engine::Transform* character, bool gameplay) {
  auto* rig = character ? character->gameObject()->GetComponent<CharacterSetUp>() : nullptr;
  if (!rig) return;
  if (gameplay) {
    rig->SwitchToGameplayAnimator();
  } else {
    rig->SwitchToCinematicAnimator();
  }
}

void SetRootMotion(ShooterBase* shooter, bool on) {
  if (shooter && shooter->playerAnimator) shooter->playerAnimator->setApplyRootMotion(on);
}

// A picked character under its holder, as its first child (where the holder looks for it): at the holder's
// origin, unturned (its shooters' object too), scale 1.
void PlaceUnder(engine::Transform& character, Tut_CustomizationPlayerHolder* holder) {
  // Without a holder the character keeps its present parent, but its local transform is still
  // reset.
  if (holder) {
    character.SetParent(holder->transform(), false);
    character.SetAsFirstSibling();
  }
  character.setLocalPosition(engine::Vector3{0.f});
  character.setLocalRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
  character.setLocalScale(engine::Vector3{1.f});
  if (character.childCount() > 0) character.GetChild(0)->setLocalRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
}

// The shooters' object of a picked character: its first child.
engine::GameObject* ShootersOf(engine::Transform& character) {
  return character.childCount() > 0 ? character.GetChild(0)->gameObject() : nullptr;
}

}  // namespace

void Tut_VSGameplayManager::ResetStatics() {
  applicationIsQuitting = false;
  instance = nullptr;
}

// Returns null while the application quits, without searching or logging, and also when no
// instance is found. Callers have to check the result.
Tut_VSGameplayManager* Tut_VSGameplayManager::Instance() {
  if (applicationIsQuitting) return nullptr;
  Tut_VSGameplayManager* found = engine::FindCachedObjectOfType(instance);
  if (!found) engine::Debug::LogError("Tut_VSGameplayManager error. Ne postoji instanca ovog tipa");
  return found;
}

void Tut_VSGameplayManager::OnEnable() {
  Tut_VSGameplayManager* current = engine::FindCachedObjectOfType(instance);
  // A second manager removes its whole object, not just this component, so whatever else sits on
  // that object goes too.
  if (current && current != this) engine::Destroy(gameObject());
}

void Tut_VSGameplayManager::OnApplicationQuit() {
  applicationIsQuitting = true;
  instance = nullptr;
}

void Tut_VSGameplayManager::Start() { StartCoroutine(SetupRoutine()); }

// Draws the opponent's plan at once and applies it later, because the characters are placed only
// after the player has picked. The points and shots are therefore known here before there is an
// opponent to give them to.
engine::Routine Tut_VSGameplayManager::SetupRoutine() {
  GlobalVariables::CPUPlayerDifficulty = kDifficulty;
  OpponentMatchPlan plan = OpponentMatchPlan::Draw(cpuDifficultyDataScriptableObj, kDifficulty);
  // A missing row is only reported: the plan's own values are used from here on.
  if (!plan.found) {
    engine::Debug::LogError("Tut_VSGameplayManager: no opponent difficulty row " + std::to_string(kDifficulty) +
                            "; the opponent plays with the row's defaults");
  }
  if (plan.shots <= 0) {
    engine::Debug::LogError("Tut_VSGameplayManager: the difficulty row plans " + std::to_string(plan.shots) +
                            " shots; the opponent takes " + std::to_string(kDefaultShotsToThrow));
    // Corrected in the plan itself, so that shotsToThrow and the later Apply work with the same
    // number. A row with 0 shots, for example, ends up with kDefaultShotsToThrow in both.
    plan.shots = kDefaultShotsToThrow;
  }
  pointsForCPU_ = plan.points;
  shotsToThrow = plan.shots;
  engine::Debug::Log("CPU DIFFICULTY: " + std::to_string(kDifficulty));
  engine::Debug::Log("Points for CPU player to score: " + std::to_string(pointsForCPU_));
  engine::Debug::Log("Shots to throw: " + std::to_string(shotsToThrow));

  const auto placedBoth = [this] { return playerController && playerControllerCPU; };
  // Apply dereferences the opponent's controller, so it must not run before the placement. If the
  // placement never succeeds, the routine stays here and no plan is applied.
  co_await engine::WaitUntil{placedBoth};

  plan.Apply(ballLauncherCPU.get(), *playerControllerCPU);
}

// Gives the picked characters their roles. Either one may carry both kinds of controller, so the
// one that fits the role is kept and enabled and the other is destroyed. Both holders are
// initialised last, when the two controllers are known.
void Tut_VSGameplayManager::SetupPlayersAfterPlayerSelection(engine::Transform& player, engine::Transform& opponent) {
  PlaceUnder(player, playerCustomizationHolder.get());
  PlaceUnder(opponent, cpuPlayerCustomizationHolder.get());
  engine::GameObject* playerShooters = ShootersOf(player);
  engine::GameObject* opponentShooters = ShootersOf(opponent);
  // Checked for both characters before any controller is taken, so a failure leaves the two
  // controller fields as they were.
  if (!playerShooters || !opponentShooters) {
    engine::Debug::LogError("Tut_VSGameplayManager: a picked character has no shooters; nobody is placed");
    return;
  }
  playerController = playerShooters->GetComponent<Tut_PlayerController>();
  playerControllerCPU = opponentShooters->GetComponent<Tut_PlayerControllerCPU>();
  // With both controllers left on one object, the same character could be driven as player and as
  // opponent.
  if (auto* unused = playerShooters->GetComponent<Tut_PlayerControllerCPU>()) engine::Destroy(unused);
  if (auto* unused = opponentShooters->GetComponent<Tut_PlayerController>()) engine::Destroy(unused);
  if (playerController) playerController->setEnabled(true);
  if (playerControllerCPU) {
    playerControllerCPU->setEnabled(true);
    engine::Transform* shooters = playerControllerCPU->transform();
    // The opponent waits out of view during the solo drill. cpuMoved records this, so that
    // BackToOrigin knows to fetch it back; the player stays at the origin.
    shooters->setLocalPosition(engine::Vector3{kOutOfView, 0.f, 0.f});
    cpuMoved = true;
  }
  if (playerCustomizationHolder) playerCustomizationHolder->Initialize(playerController.get(), playerControllerCPU.get());
  if (cpuPlayerCustomizationHolder) {
    cpuPlayerCustomizationHolder->Initialize(playerController.get(), playerControllerCPU.get());
  }
}

void Tut_VSGameplayManager::DisablePlayersOnStart() {
  if (playerController) {
    playerController->transform()->setLocalPosition(engine::Vector3{kOutOfView, 0.f, 0.f});
    playerMoved = true;
  }
  if (playerControllerCPU) {
    playerControllerCPU->transform()->setLocalPosition(engine::Vector3{kOutOfView, 0.f, 0.f});
    cpuMoved = true;
  }
}

// Moves back only the characters that were moved away, then clears both flags, so a second call
// changes nothing.
void Tut_VSGameplayManager::BackToOrigin() {
  if (playerMoved && playerController) playerController->transform()->setLocalPosition(engine::Vector3{0.f});
  if (cpuMoved && playerControllerCPU) playerControllerCPU->transform()->setLocalPosition(engine::Vector3{0.f});
  playerMoved = false;
  cpuMoved = false;
}

// The drill.

void Tut_VSGameplayManager::ShowPlayer() {
  Tut_PlayerController::SoloTutorialPhase = true;
  if (!playerController) {
    engine::Debug::LogError("Tut_VSGameplayManager: no player placed; the drill has nobody to shoot");
    return;
  }
  if (playerMoved) playerController->transform()->setLocalPosition(engine::Vector3{0.f});
  playerMoved = false;
  playerController->SetupPreferredHand(false);
  engine::Transform* character = CharacterOf(playerController.get());
  if (character) character->setLocalScale(engine::Vector3{1.f});
  // With root motion on, the animation could carry the character away from the position set for it
  // below.
  SetRootMotion(playerController.get(), false);
  SwitchAnimation(character, true);
  playerController->ModifyPowerBarBalance();
  playerController->InitSetPositionCenter();
  playerController->GetBall();
}

void Tut_VSGameplayManager::EnablePlayerToShoot() {
  if (playerController) playerController->CanPlay = true;
}

void Tut_VSGameplayManager::DisablePlayerToShoot() {
  if (playerController) playerController->CanPlay = false;
}

void Tut_VSGameplayManager::SetupGameplayTimer() {
  // The clock set on the scene comes first; the shared instance is only the fallback.
  TimerTickGameplay* clock = gameplayTimer ? gameplayTimer.get() : TimerTickGameplay::Instance();
  if (!clock) {
    engine::Debug::LogError("Tut_VSGameplayManager: no match clock to set up");
    return;
  }
  // The duration has to be written before SetupTimer, which prepares the clock. Without a tutorial
  // controller the clock keeps the duration it already has.
  if (tutorialController) clock->timeInSeconds = tutorialController->gameplayTimerDurationInSeconds;
  clock->SetupTimer();
}

// The drill's screen is a component on the tutorial controller's object. Only that component is
// destroyed, since the object itself is needed for the later phases. A second call finds nothing
// and does no harm.
void Tut_VSGameplayManager::DestroyTutUIManager() {
  engine::GameObject* holder = tutorialController ? tutorialController->gameObject() : nullptr;
  if (auto* drill = holder ? holder->GetComponent<Tut_UIManager>() : nullptr) {
    // Deaf at once: a ball still in the air is not counted by the drill.
    drill->setEnabled(false);
    engine::Destroy(drill);
  }
}

// The match.

void Tut_VSGameplayManager::ResetStatistics() {
  if (vSStatisticsPlayer) vSStatisticsPlayer->Tut_ResetVariables();
  if (vSStatisticsCPU) vSStatisticsCPU->Tut_ResetVariables();
  VSStatistics::Tut_ResetVariables();
}

// Moves from the drill to the match: leftovers of the drill are cleared, both controllers are
// prepared, and PlayersTakeBall then places them and starts the countdown. Both characters must be
// placed, or nothing happens beyond the error line.
void Tut_VSGameplayManager::StartTutorialWithOpponent() {
  if (!playerController || !playerControllerCPU) {
    engine::Debug::LogError("Tut_VSGameplayManager: the match cannot start before both characters are placed");
    return;
  }
  BackToOrigin();
  ShooterBase* shooters[] = {playerController.get(), playerControllerCPU.get()};
  for (ShooterBase* shooter : shooters) {
    // The target object of an earlier shot is destroyed and its reference cleared, so that neither
    // shooter enters the match still tied to it.
    if (shooter->targetObject) engine::Destroy(shooter->targetObject->gameObject());
    shooter->targetObject = nullptr;
  }
  ResetStatistics();
  playerController->PreparePlayerForMatchWithOpponent();
  playerControllerCPU->PreparePlayerForMatchWithOpponent();
  engine::Debug::Log("[TUT] RESTART THIS");
  playerController->SetupPreferredHand(false);
  playerControllerCPU->SetupPreferredHand(false);
  PlayersTakeBall();
  if (TransparentCPU* look = playerControllerCPU->transparentCPU.get()) {
    // The backup must come before the replacement: taken afterwards, it would hold the transparent
    // shaders, and RevertShaders at the round's end would have nothing else to go back to.
    look->BackupShaders();
    look->ReplaceShaders(MatchTuning::Get().countdown.transparent);
  }
  if (vsUIManager) vsUIManager->CheckMiniPhoneTutorial();
}

// Puts both shooters in their starting state and starts the countdown. Its silent return matters
// only when it is called on its own, since StartTutorialWithOpponent has already checked both
// controllers.
void Tut_VSGameplayManager::PlayersTakeBall() {
  if (!playerController || !playerControllerCPU) return;
  if (mainCamera) mainCamera->setEnabled(true);
  ShooterBase* shooters[] = {playerController.get(), playerControllerCPU.get()};
  for (ShooterBase* shooter : shooters) {
    engine::Transform* character = CharacterOf(shooter);
    if (character) character->setLocalScale(engine::Vector3{1.f});
    SetRootMotion(shooter, false);
    // Set for both regardless of the moved flags, so the start does not depend on where the drill
    // or an earlier round left them.
    shooter->transform()->setLocalPosition(engine::Vector3{0.f});
    shooter->transform()->setLocalRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
    SwitchAnimation(character, true);
  }
  // Without the skills configuration both sides go unboosted, so neither gains an advantage from
  // its absence.
  if (skillsConfigSO) {
    playerController->ApplyPlayerBoost(*skillsConfigSO);
    playerControllerCPU->ApplyPlayerBoost(*skillsConfigSO);
  }
  if (playerControllerCPU->tutorialAI && tutorialController) {
    playerControllerCPU->tutorialAI->SetTargetValue(tutorialController->cpuDifficulty);
  }
  // Both shooters take their positions before either gets a ball, and the countdown starts only
  // after that.
  playerController->InitSetPosition();
  playerControllerCPU->InitSetPosition();
  playerController->GetBall();
  playerControllerCPU->GetBall();
  StartMatch(MatchTuning::Get().countdown.takeBall);
}

void Tut_VSGameplayManager::StartMatch(float initialDelay) { StartCoroutine(Countdown(initialDelay)); }

// Play opens after initialDelay + show + 3 x number + go seconds. With assumed values of 1, 0.5, 1
// and 0.5 that would be 1 + 0.5 + 3 + 0.5 = 5 s. A missing screen or sound skips its own step but
// leaves the timing unchanged.
engine::Routine Tut_VSGameplayManager::Countdown(float initialDelay) {
  const MatchTuning::Countdown& countdown = MatchTuning::Get().countdown;
  // Stays false through the whole count and turns true only once the timer, the opponent and the
  // player have been started.
  playing_ = false;
  co_await engine::WaitForSeconds{initialDelay};
  if (vsUIManager) vsUIManager->ActivateCountdown();
  co_await engine::WaitForSeconds{countdown.show};
  if (SoundManagerGameplay* sounds = SoundManagerGameplay::Instance()) sounds->PlayRegularSound(SoundsGameplay::StartCountdown);
  for (int count = 3; count > 0; --count) {
    if (vsUIManager) vsUIManager->CountdownCount(std::to_string(count));
    co_await engine::WaitForSeconds{countdown.number};
  }
  if (vsUIManager) vsUIManager->CountdownCountSpeed("GO!");
  co_await engine::WaitForSeconds{countdown.go};
  if (vsUIManager) vsUIManager->CountdownDeparting("");
  TutorialController::LogCloudEvent("qv_tutorial_go");
  // The timer, the opponent's automatic shooting and the player's permission to shoot come with no
  // wait between them, so neither side gets a head start.
  if (playerController) playerController->StartTimer();
  if (playerControllerCPU) playerControllerCPU->CPUPlayerShootAutomatically();
  if (playerController) playerController->CanPlay = true;
  playing_ = true;
  co_await engine::WaitForSeconds{countdown.departing};
}

// Only a clear win takes the normal next phase. At 7 to 5 the tutorial goes to GoToNextPhase; at 5
// to 5 or 4 to 5 it takes the alternative, so a draw counts as not won.
void Tut_VSGameplayManager::TutorialPhaseBranch() {
  playing_ = false;
  if (vsUIManager) vsUIManager->Tut_SetPointsOnly();
  engine::Debug::Log("[TUT] KRAJ MECA, player: " + std::to_string(GlobalVariables::userPlayerScore) +
                     ", CPU: " + std::to_string(GlobalVariables::CPUPlayerScore));
  if (!tutorialController) {
    engine::Debug::LogError("Tut_VSGameplayManager: no tutorial controller to go on with after the match");
    return;
  }
  if (GlobalVariables::userPlayerScore > GlobalVariables::CPUPlayerScore) {
    tutorialController->GoToNextPhase();
  } else {
    tutorialController->GoToNextPhaseAlternative();
  }
}

// Clears the scores, the screen, both controllers and the statistics for another match. It starts
// no countdown; that remains with the methods that start the match.
void Tut_VSGameplayManager::ResetGameplayMatch() {
  GlobalVariables::userPlayerScore = 0;
  GlobalVariables::CPUPlayerScore = 0;
  if (vsUIManager) vsUIManager->Tut_ResetScore();
  if (playerController) playerController->ResetGameplayMode();
  if (playerControllerCPU) playerControllerCPU->ResetGameplayMode();
  ResetStatistics();
}

void Tut_VSGameplayManager::ShowStatistics() {
  // Both scores are read once, so the analytics event and the decision about the pack use the same
  // numbers.
  const int player = GlobalVariables::userPlayerScore;
  const int opponent = GlobalVariables::CPUPlayerScore;
  TutorialController::LogCloudEventDictionary("qv_tutorial_match_finished",
                                              {{"tut_score_player", player}, {"tut_score_bot", opponent}});
  engine::Debug::Log("POZVAO SAM SHOW STATISTICS");
  resultShown_ = true;
  // The starting balances (the wallet stores itself as the header changes it) and the pack go into the store
  // before the checkpoint does: a restart in between plays the match again, never skips what it gives.
  if (vsUIManager) vsUIManager->Tut_ShowStatisticsScreenAndSetPoints();
  // A draw gives no pack: 5 - 5 = 0 hides it just as a loss does, while 6 - 5 = 1 goes on to store
  // it.
  if (player - opponent <= 0) {
    if (vsUIManager) vsUIManager->DisableLootBox();
  } else {
    GlobalVariables::currentCourt = kTutorialCourt;
    LootBoxSlotsHandler::lootBoxToAdd = kTutorialPack;
    // Pack and court are stored as one text joined by "#", pack first. The value is set before the
    // document is sent to the cloud, so that the update includes it.
    QuorvaneGamesCloudPrefs::SetString(VSGameplayManager::kLootBoxDocument, VSGameplayManager::kHasLootBoxToAddKey,
                                       std::string(kTutorialPack) + "#" + kTutorialCourt);
    QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(VSGameplayManager::kLootBoxDocument);
    if (vsUIManager) vsUIManager->SetupLootBox(kTutorialPack, true);
  }
  if (tutorialController) tutorialController->CheckForSave();
}

// Turns the court into the result scene. The opponent gets its own shaders back, and both
// characters change to the cinematic animator before StageResultPoses uses them.
void Tut_VSGameplayManager::OnRoundEndOpened() {
  if (playerControllerCPU && playerControllerCPU->transparentCPU) playerControllerCPU->transparentCPU->RevertShaders();
  // Off its parent, the camera is no longer carried along when that object moves for the result.
  if (mainCamera) mainCamera->transform()->SetParent(nullptr, true);
  ShooterBase* shooters[] = {playerController.get(), playerControllerCPU.get()};
  for (ShooterBase* shooter : shooters) {
    if (!shooter) continue;
    SwitchAnimation(CharacterOf(shooter), false);
    // Only the reference is dropped here; unlike at the start of the match, the object itself is
    // not destroyed.
    shooter->targetObject = nullptr;
  }
  // The poses get the signed difference: 7 to 5 gives 2 for a win, 5 to 7 gives -2 for a loss, and
  // a draw gives 0.
  StageResultPoses(playerController.get(), playerControllerCPU.get(),
                   GlobalVariables::userPlayerScore - GlobalVariables::CPUPlayerScore);
  PlaySoundWinLoseDraw();
  // Before the tutorial is finished the result offers no video: its Continue shows.
  if (vsUIManager) vsUIManager->ShowRewardVideo();
}

void Tut_VSGameplayManager::PlaySoundWinLoseDraw() {
  if (vsUIManager) vsUIManager->PlaySoundWinLoseDraw();
}

// Development.

void Tut_VSGameplayManager::InstantResult(int player, int opponent) {
  if (!playerController || !playerController->CanPlay) return;
  if (vsUIManager) vsUIManager->SetTotalScores(player, opponent);
  playerController->EndRoundManually();
  if (playerControllerCPU) playerControllerCPU->EndRoundManually();
  if (TimerTickGameplay* clock = TimerTickGameplay::Instance()) clock->TimerDone();
  // Both buttons are hidden, whichever was pressed, so that the other cannot end the round again.
  for (const char* name : {"ButtonInstantWin", "ButtonInstantLose"}) {
    if (engine::GameObject* button = engine::GameObject::Find(name)) button->SetActive(false);
  }
}

void Tut_VSGameplayManager::ButtonClicked_InstantWin() { InstantResult(MatchTuning::Get().forfeitScore, 0); }

void Tut_VSGameplayManager::ButtonClicked_InstantLose() { InstantResult(0, MatchTuning::Get().forfeitScore); }

// The four skill handlers only keep the converted value; nothing reaches the player before
// TEMP_Start.
void Tut_VSGameplayManager::TEMP_RefreshAcc(const std::string& text) { tempAcc = OpponentMatchPlan::DevelopmentSkill(text); }

void Tut_VSGameplayManager::TEMP_RefreshSpd(const std::string& text) { tempSpd = OpponentMatchPlan::DevelopmentSkill(text); }

void Tut_VSGameplayManager::TEMP_RefreshLck(const std::string& text) { tempLck = OpponentMatchPlan::DevelopmentSkill(text); }

void Tut_VSGameplayManager::TEMP_RefreshSta(const std::string& text) { tempSta = OpponentMatchPlan::DevelopmentSkill(text); }

void Tut_VSGameplayManager::TEMP_ToggleGetBall(bool status) {
  if (playerController) playerController->TEMP_ToggleGetBallChangeWithSpeed(status);
}

// Applies the entered skills and starts a new countdown with its own delay. Without a player or a
// skills configuration the boost is skipped, but the countdown still runs.
void Tut_VSGameplayManager::TEMP_Start() {
  if (playerController && skillsConfigSO) {
    // The order of the arguments is accuracy, speed, stamina, luck, which differs from the order
    // of the handlers above.
    playerController->TEMP_ApplyPlayerBoost(*skillsConfigSO, tempAcc, tempSpd, tempSta, tempLck);
  }
  if (engine::GameObject* panel = engine::GameObject::Find("TEMP_SKILLS")) panel->SetActive(false);
  StartMatch(MatchTuning::Get().countdown.skillsStart);
}
