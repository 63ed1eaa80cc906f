/*
 * Runs a match from the shooters' registration to the booking of its result. Start launches a
 * coroutine that waits for both shooters, applies the opponent's plan and lets them take the ball,
 * which starts the countdown as a second coroutine. The match phase and the interrupted flag link
 * the rest: a pause before the game is over sets the flag, and a flagged match is refused when its
 * result is handed over. Scores are read from GlobalVariables, not kept here.
 */
#include "match/director/VSGameplayManager.h"

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/values/IntVariable.h"
#include "match/MatchLinks.h"
#include "match/MatchTuning.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/director/ResultPose.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/OpponentMatchPlan.h"
#include "match/screen/VSUIManager.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "match/shooter/ShootingManager.h"
#include "match/shooter/ShootingManagerCPU.h"
#include "match/shooter/TransparentCPU.h"
#include "match/skills/SkillsConfigSO.h"
#include "platform/anim/Animator.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/time/Time.h"

// While this is set, Instance and both register calls return before searching the scene, so
// shutdown neither looks for a director nor logs a missing one.
bool VSGameplayManager::applicationIsQuitting = false;

namespace {
const bool registered = engine::ProcessState::RegisterReset("VSGameplayManager", [] { VSGameplayManager::ResetStatics(); });

constexpr const char* kPauseMenu = "GameplayPauseLoading";
constexpr const char* kInterruptPopup = "MatchInterruptedPopup";

const char* GameModeName(GlobalVariables::GameMode mode) {
  switch (mode) {
    case GlobalVariables::GameMode::REGULAR: return "REGULAR";
    case GlobalVariables::GameMode::AROUND_THE_WORLD: return "AROUND_THE_WORLD";
    case GlobalVariables::GameMode::FREE_THROWS: return "FREE_THROWS";
    case GlobalVariables::GameMode::SLAM_DUNK: return "SLAM_DUNK";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new mode lacks a case.
  return "REGULAR";
}

}  // namespace

void VSGameplayManager::ResetStatics() {
  applicationIsQuitting = false;
  instance = nullptr;
}

VSGameplayManager* VSGameplayManager::Instance() {
  if (applicationIsQuitting) return nullptr;
  VSGameplayManager* found = engine::FindCachedObjectOfType(instance);
  if (!found) engine::Debug::LogError("VSGameplayManager error. Ne postoji instanca ovog tipa");
  return found;
}

void VSGameplayManager::RegisterPlayer(PlayerController& shooter) {
  if (applicationIsQuitting) return;
  // Searches directly instead of through Instance, which would log an error in a scene without a
  // director. The pointer set here is one half of what StartRoutine waits for.
  if (VSGameplayManager* director = engine::FindCachedObjectOfType(instance)) director->playerController = &shooter;
}

void VSGameplayManager::RegisterOpponent(PlayerControllerCPU& shooter) {
  if (applicationIsQuitting) return;
  if (VSGameplayManager* director = engine::FindCachedObjectOfType(instance)) director->playerControllerCPU = &shooter;
}

void VSGameplayManager::OnEnable() {
  VSGameplayManager* current = engine::FindCachedObjectOfType(instance);
  // A second director removes its whole game object, not just this component, and the first one
  // stays in charge.
  if (current && current != this) engine::Destroy(gameObject());
}

void VSGameplayManager::OnApplicationQuit() {
  applicationIsQuitting = true;
  instance = nullptr;
}

void VSGameplayManager::Start() { StartCoroutine(StartRoutine()); }

// Prepares the match in a fixed order: draw the plan, wait for both shooters, apply the plan, set
// up the shooting managers, then hand out the balls.
engine::Routine VSGameplayManager::StartRoutine() {
  GlobalVariables::CPUPlayerDifficulty = kMatchDifficulty;
  // Without the record the opponent plays with the record's defaults.
  const OpponentMatchPlan plan = OpponentMatchPlan::Draw(difficultyData, kMatchDifficulty);
  shotsToThrow = plan.shots;

  const auto registeredBoth = [this] { return playerController && playerControllerCPU; };
  // The shooters register when their characters spawn, which may be after this starts. Everything
  // below relies on the wait, and the opponent is dereferenced without a further check.
  co_await engine::WaitUntil{registeredBoth};

  plan.Apply(ballLauncherCPU.get(), *playerControllerCPU);
  if (ShootingManager* manager = ShootingManager::Instance()) manager->InitialSetup(GlobalVariables::moneyballsPosition);
  if (ShootingManagerCPU* manager = ShootingManagerCPU::Instance()) manager->InitialSetup(1);
  // This only launches the countdown and does not wait for it, so the steps below are not held
  // back until the match starts.
  PlayersTakeBall();
  if (TransparentCPU* look = playerControllerCPU->transparentCPU.get()) {
    // The backup comes before the replacement, so that OnRoundEndOpened can revert to the original
    // shaders.
    look->BackupShaders();
    look->ReplaceShaders(MatchTuning::Get().countdown.transparent);
  }
  MatchLinks::lootBoxes.overrideLootBoxOrder();
}

// Brings both shooters to their starting state and begins the countdown. It does nothing until
// both are registered, so no countdown starts for half a match.
void VSGameplayManager::PlayersTakeBall() {
  if (!playerController || !playerControllerCPU) return;
  if (mainCamera) mainCamera->setEnabled(true);
  ShooterBase* shooters[] = {playerController.get(), playerControllerCPU.get()};
  for (ShooterBase* shooter : shooters) {
    if (engine::Transform* character = CharacterOf(shooter)) {
      // Scale and root motion are the settings the result poses change on the character and its
      // animator; here they get their gameplay values.
      character->setLocalScale(engine::Vector3{1.f});
      MatchLinks::items.switchCharacterAnimation(*character, MatchLinks::CharacterAnimation::Gameplay);
    }
    if (shooter->playerAnimator) shooter->playerAnimator->setApplyRootMotion(false);
    shooter->transform()->setLocalPosition(engine::Vector3{0.f});
    shooter->transform()->setLocalRotation(engine::Quaternion{1.f, 0.f, 0.f, 0.f});
  }
  // Boosts are applied before the shooters take their positions and balls.
  if (skillsConfigSO) {
    playerController->ApplyPlayerBoost(*skillsConfigSO);
    playerControllerCPU->ApplyPlayerBoost(*skillsConfigSO);
  }
  playerController->InitSetPosition();
  playerControllerCPU->InitSetPosition();
  playerController->GetBall();
  playerControllerCPU->GetBall();
  StartMatch(MatchTuning::Get().countdown.takeBall);
}

void VSGameplayManager::StartMatch(float initialDelay) { StartCoroutine(Countdown(initialDelay)); }

// Plays the whole countdown and opens the match at its end. All waits but the last come before
// play begins; the last merely lets the "GO!" text leave.
engine::Routine VSGameplayManager::Countdown(float initialDelay) {
  const MatchTuning::Countdown& countdown = MatchTuning::Get().countdown;
  co_await engine::WaitForSeconds{initialDelay};
  if (vsUIManager) vsUIManager->ActivateCountdown();
  matchPhase = MatchPhase::COUNTDOWN;
  co_await engine::WaitForSeconds{countdown.show};
  if (SoundManagerGameplay* sounds = SoundManagerGameplay::Instance()) sounds->PlayRegularSound(SoundsGameplay::StartCountdown);
  // From 3 this shows "3", "2" and "1", one wait each, and ends with the counter at 0. The text is
  // set before the decrement, so 0 is not shown.
  while (countdownCounter > 0) {
    if (vsUIManager) vsUIManager->CountdownCount(std::to_string(countdownCounter));
    countdownCounter -= 1;
    co_await engine::WaitForSeconds{countdown.number};
  }
  if (vsUIManager) vsUIManager->CountdownCountSpeed("GO!");
  co_await engine::WaitForSeconds{countdown.go};
  if (vsUIManager) vsUIManager->CountdownDeparting("");
  // The clock and the opponent start in the same step in which the player is allowed to play, with
  // no wait between them, so neither side gets a head start of a frame.
  if (playerController) playerController->StartTimer();
  if (playerControllerCPU) playerControllerCPU->CPUPlayerShootAutomatically();
  if (playerController) playerController->CanPlay = true;
  matchPhase = MatchPhase::MATCH_STARTED;
  co_await engine::WaitForSeconds{countdown.departing};
}

// Adds the player's match points to the season total; without the points asset or a running season
// the total stays as it is.
void VSGameplayManager::AddSeasonPoints() {
  if (!currentTierPoints || !MatchLinks::seasonPass.seasonRunning()) return;
  currentTierPoints->SetValue(currentTierPoints->Value() + GlobalVariables::userPlayerScore);
}

// The gate both statistics methods pass before booking anything. On false they must return at
// once, because an interrupted match is settled by the pause handling instead.
bool VSGameplayManager::HandOverResult() {
  if (interrupted_) {
    engine::Debug::LogWarning("VSGameplayManager: the match was interrupted; its result is not booked");
    return false;
  }
  // From here on OnAppPause returns early, so pausing on the result screen can neither interrupt
  // the match nor book a tournament loss.
  matchPhase = MatchPhase::GAME_OVER;
  if (vsUIManager) vsUIManager->ShowStatisticsScreenAndSetPoints();
  return true;
}

// Books a regular match. Only a win can bring a loot box; the other outcomes hide the box display
// and return early.
void VSGameplayManager::ShowStatistics() {
  if (!HandOverResult()) return;
  const int difference = GlobalVariables::userPlayerScore - GlobalVariables::CPUPlayerScore;
  if (difference <= 0) {
    if (difference < 0) AddSeasonPoints();
    if (vsUIManager) vsUIManager->DisableLootBox();
    return;
  }
  const std::string box = MatchLinks::lootBoxes.nextLootBox();
  // Counted before the box is stored, so the storing and the display below judge by the same
  // number.
  const int occupied = MatchLinks::lootBoxes.occupiedLootBoxSlots();
  if (box.empty()) {
    if (vsUIManager) vsUIManager->DisableLootBox();
  } else {
    const std::string& court = GlobalVariables::currentCourt;
    // The record is "box#court": a '#' in either would split it wrongly when the home scene reads it.
    const bool storable = box.find('#') == std::string::npos && court.find('#') == std::string::npos;
    if (!storable) engine::Debug::LogError("VSGameplayManager: the box \"" + box + "\" or the court \"" + court +
                                           "\" contains '#'; the won box is not stored");
    // With 3 slots occupied the box is stored; with 4 it is still shown, but SetupLootBox gets
    // false and nothing is written. The two conditions, <= 3 here and < 4 below, are the same for
    // whole numbers and must change together.
    if (occupied <= 3 && storable) {
      MatchLinks::lootBoxes.saveLootBoxIndex();
      MatchLinks::lootBoxes.setLootBoxToAdd(box);
      QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::SetString(kLootBoxDocument, kHasLootBoxToAddKey, box + "#" + court);
      // The value is set in the document first, so that this update includes it.
      QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kLootBoxDocument);
    }
    if (vsUIManager) vsUIManager->SetupLootBox(box, occupied < 4 && storable);
  }
  AddSeasonPoints();
}

// Books a tournament match: a draw counts as neither a win nor a loss, and no outcome brings a
// loot box.
void VSGameplayManager::ShowStatisticsTournamentMatch() {
  if (!HandOverResult()) return;
  const int difference = GlobalVariables::userPlayerScore - GlobalVariables::CPUPlayerScore;
  if (difference > 0) MatchLinks::courts.tournamentWonMatch();
  if (difference < 0) MatchLinks::courts.tournamentLostMatch();
  if (vsUIManager) vsUIManager->DisableLootBox();
  AddSeasonPoints();
}

void VSGameplayManager::OnRoundEndOpened() {
  if (playerControllerCPU && playerControllerCPU->transparentCPU) playerControllerCPU->transparentCPU->RevertShaders();
  // The camera leaves its parent with its world pose kept, so moving the characters afterwards
  // cannot drag the view along.
  if (mainCamera) mainCamera->transform()->SetParent(nullptr, true);
  ShooterBase* shooters[] = {playerController.get(), playerControllerCPU.get()};
  for (ShooterBase* shooter : shooters) {
    if (!shooter) continue;
    // The switch to cinematic animation comes before StageResultPoses, which plays the outcome
    // states on the animators.
    if (engine::Transform* character = CharacterOf(shooter)) {
      MatchLinks::items.switchCharacterAnimation(*character, MatchLinks::CharacterAnimation::Cinematic);
    }
    shooter->targetObject = nullptr;
  }
  StageResultPoses(playerController.get(), playerControllerCPU.get(),
                   GlobalVariables::userPlayerScore - GlobalVariables::CPUPlayerScore);
  PlaySoundWinLoseDraw();
  if (vsUIManager) vsUIManager->ShowRewardVideo();
}

void VSGameplayManager::PlaySoundWinLoseDraw() {
  if (vsUIManager) vsUIManager->PlaySoundWinLoseDraw();
}

void VSGameplayManager::OnApplicationPause(bool paused) { OnAppPause(paused); }

// In a tournament the loss is booked as soon as the app is paused, so it stands if the app never
// comes back. Resuming takes it back, and closing the interrupt pop-up books it again, which
// leaves one loss for one interrupted match.
void VSGameplayManager::OnAppPause(bool pause) {
  if (matchPhase == MatchPhase::GAME_OVER) return;
  const bool tournament = MatchLinks::courts.IsTournamentMatch();
  if (pause) {
    // An interrupted match ends at the interrupt pop-up; a summary still pending books nothing.
    interrupted_ = true;
    MatchLinks::shell.openMenuImmediately(kPauseMenu);
    if (tournament) MatchLinks::courts.tournamentLostMatch();
    // Game time stays frozen after the resume too; the pop-up's close handler sets it running
    // again.
    engine::Time::setTimeScale(0.f);
    return;
  }
  if (tournament) MatchLinks::courts.tournamentTakeBackLoss();
  if (pauseBehaviorVariant == 1) StartCoroutine(OnResumeAfterDelay(MatchTuning::Get().countdown.resume));
}

engine::Routine VSGameplayManager::OnResumeAfterDelay(float seconds) {
  // Time scale is 0 here, so a wait in game time would never finish; this one counts real time.
  co_await engine::WaitForSecondsRealtime{seconds};
  // The app may be paused again while the pop-up is up. The flag keeps the close handler to a
  // single registration, while the pop-up is opened on each resume.
  if (!interruptPopupShown) {
    MatchLinks::shell.onMenuClosed(kInterruptPopup, [this] {
      engine::Time::setTimeScale(1.f);
      if (MatchLinks::courts.IsTournamentMatch()) MatchLinks::courts.tournamentLostMatch();
      if (vsUIManager) vsUIManager->ReturnToHome();
    });
    interruptPopupShown = true;
  }
  MatchLinks::shell.openPopUpMenu(kInterruptPopup);
  if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance()) analytics->LogEvent("qv_match_interrupted", false);
}

// Ends both shooters' rounds first and then the clock, each only if present.
void VSGameplayManager::FinishMatch() {
  if (playerController) playerController->EndRoundManually();
  if (playerControllerCPU) playerControllerCPU->EndRoundManually();
  if (TimerTickGameplay* clock = TimerTickGameplay::Instance()) clock->TimerDone();
}

AnalyticsParameters VSGameplayManager::MatchAnalyticsParameters(bool endOfMatch) {
  AnalyticsParameters parameters;
  parameters["season"] = GlobalVariables::currentSeason;
  const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
  // No current court is reported as the tutorial's.
  parameters["court"] = court ? court->courtName : std::string("tutorial_court");
  parameters["mode"] = std::string(GameModeName(GlobalVariables::activeGameMode));
  parameters["full_lootbox"] = MatchLinks::lootBoxes.occupiedLootBoxSlots();
  parameters["item_combination"] = MatchLinks::items.itemCombination();
  const std::optional<TournamentBots> tournament = MatchLinks::courts.tournamentMatch();
  if (tournament) parameters["tournament"] = tournament->tournamentID;
  if (endOfMatch) {
    parameters["points"] = GlobalVariables::userPlayerScore;
    const int difference = GlobalVariables::userPlayerScore - GlobalVariables::CPUPlayerScore;
    parameters["result"] = std::string(difference > 0 ? "win" : difference < 0 ? "lose" : "tied");
    // With 3 wins and 1 loss booked this sends 4.
    if (tournament) parameters["match_count_in_court"] = tournament->totalWins + tournament->totalLoses;
  }
  return parameters;
}

void VSGameplayManager::InstantResult(int player, int opponent) {
  // CanPlay is set at the end of the countdown, so before that the buttons do nothing.
  if (!playerController || !playerController->CanPlay) return;
  // The scores go in before the match is ended, so the end already finds them.
  if (vsUIManager) vsUIManager->SetTotalScores(player, opponent);
  FinishMatch();
  // Both buttons are hidden, whichever was pressed, so a second result cannot be forced.
  for (const char* name : {"ButtonInstantWin", "ButtonInstantLose"}) {
    if (engine::GameObject* button = engine::GameObject::Find(name)) button->SetActive(false);
  }
}

void VSGameplayManager::ButtonClicked_InstantWin() { InstantResult(MatchTuning::Get().forfeitScore, 0); }

void VSGameplayManager::ButtonClicked_InstantLose() { InstantResult(0, MatchTuning::Get().forfeitScore); }

void VSGameplayManager::TEMP_RefreshAcc(const std::string& text) { tempAcc = OpponentMatchPlan::DevelopmentSkill(text); }

void VSGameplayManager::TEMP_RefreshSpd(const std::string& text) { tempSpd = OpponentMatchPlan::DevelopmentSkill(text); }

void VSGameplayManager::TEMP_RefreshLck(const std::string& text) { tempLck = OpponentMatchPlan::DevelopmentSkill(text); }

void VSGameplayManager::TEMP_RefreshSta(const std::string& text) { tempSta = OpponentMatchPlan::DevelopmentSkill(text); }

void VSGameplayManager::TEMP_ToggleGetBall(bool status) {
  if (playerController) playerController->TEMP_ToggleGetBallChangeWithSpeed(status);
}

void VSGameplayManager::TEMP_Start() {
  if (playerController && skillsConfigSO) {
    // The order here is acc, spd, sta, lck, while the fields are declared with lck before sta. All
    // four are ints, so swapping two would go unnoticed by the compiler.
    playerController->TEMP_ApplyPlayerBoost(*skillsConfigSO, tempAcc, tempSpd, tempSta, tempLck);
  }
  if (engine::GameObject* panel = engine::GameObject::Find("TEMP_SKILLS")) panel->SetActive(false);
  StartMatch(MatchTuning::Get().countdown.skillsStart);
}
