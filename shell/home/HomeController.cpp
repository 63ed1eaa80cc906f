/*
 * Runs the home scene: a start-up coroutine picks what opens first, and after it the handlers for
 * tabs, menus, versus screen and back key move one character between slots and one camera between
 * poses. The handlers share flags: homeScreenActive decides whether showing the character also
 * turns the camera sway on, lastMenuWasCustomization whether the camera glides or jumps, and the
 * two versus flags when the opponent is handed over. Handlers that change homeScreenActive do so
 * before EnablePlayer, which reads it. Other parts of the game are reached through HomeLinks or
 * through instances tested for null.
 */
#include "shell/home/HomeController.h"

#include <cstdint>
#include <utility>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "items/dressing/CharacterSetUp.h"
#include "platform/anim/Animator.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/time/Time.h"
#include "platform/services/Services.h"
#include "shell/camera/MoveAroundCameraHelper.h"
#include "shell/courts/CourtsController.h"
#include "shell/header/FooterController.h"
#include "shell/home/HomeLinks.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"
#include "shell/tournaments/TournamentsController.h"

engine::Ref<HomeController> HomeController::instance;

namespace {

using Tournaments = QuorvaneGames::Tournaments::TournamentsController;
using State = FooterController::FooterState;

Zorvatti::Analytics::AnalyticsManager* Analytics() { return Zorvatti::Analytics::AnalyticsManager::Instance(); }

// Scale is reset as well as position and rotation, so the character takes its size from the slot
// it stands in.
void ResetLocalPose(engine::Transform* transform) {
  transform->setLocalPosition({0.f, 0.f, 0.f});
  transform->setLocalRotation(engine::math::Identity());
  transform->setLocalScale({1.f, 1.f, 1.f});
}

void PutAt(engine::Transform* camera, const engine::Transform* pose) {
  camera->setPosition(pose->position());
  camera->setRotation(pose->rotation());
}

// The versus slot's child 0, where the character stands on the versus screen.
engine::Transform* StandOf(engine::Transform* slot) {
  if (!slot) return nullptr;
  return slot->childCount() > 0 ? slot->GetChild(0) : slot;
}

}  // namespace

HomeController* HomeController::Instance() { return engine::FindCachedObjectOfType(instance); }

// Looks for the live controller first: a second one finds the first and destroys its own object,
// leaving the first in charge.
void HomeController::OnEnable() {
  HomeController* live = Instance();
  if (live && live != this) engine::Destroy(gameObject());
}

void HomeController::OnDisable() {
  // Just the registered controller clears the reference; a duplicate that goes away leaves the
  // live one in place.
  if (instance.get() == this) instance = nullptr;
}

void HomeController::Start() { StartCoroutine(StartUp()); }

engine::Routine HomeController::StartUp() {
  // Looked up before anything else, because SetSway does nothing while this is null.
  courtCameraMoveHelper = courtCamera ? courtCamera->GetComponent<MoveAroundCameraHelper>() : nullptr;
  // Every home start clears the tournament flag, whichever way it goes, so that no later court match counts as
  // a tournament match.
  const bool tournamentReturn = std::exchange(Tournaments::tournamentMatchStarted, false);
  MenuManager* menus = MenuManager::Instance();
  // The loot box callbacks may arrive after this controller is gone, so they hold a Ref and test
  // it before each call.
  engine::Ref<HomeController> self(this);

  // The stored box is asked about first, so it takes precedence over a return from a tournament
  // match.
  if (HomeLinks::lootBoxes.checkForLoadLootBoxFromPrefs()) {
    startBranch = StartBranch::StoredLootBox;
    DisablePlayer();
    if (menus) {
      // Has to be cleared before InitializeMenus, or the usual first menu would open under the box
      // screen.
      menus->initialMenu = nullptr;
      menus->InitializeMenus();
    }
    // Stacked although it is not opened yet: when the back key closes the opening screen above it,
    // this is the entry that gets opened next.
    if (BackButtonLogic* back = BackButtonLogic::Instance()) back->Add(kBaseMenus, BackButtonLogic::TypeOfMenu::Menu);
    // The answer may come inside this call or later, and the common steps at the end of the
    // start-up do not wait for it. If neither this link nor getThumbnails is set, success runs at
    // once, the thumbnails abort and BaseMenus opens.
    HomeLinks::lootBoxes.initializeLootBoxIDs(
        [self] {
          if (self) self->StoredBoxCatalogueReady();
        },
        [self] {
          engine::Debug::LogError("[LOOTBOX] - Failed to load LootBox data");
          if (self) self->OpenBaseMenusInstead();
        });
  } else {
    // Here just the box slots depend on the sync: a failure leaves them unbuilt and the home scene
    // opens all the same.
    HomeLinks::lootBoxes.initializeLootBoxIDs([] { HomeLinks::lootBoxes.initializeSlots(); },
                                              [] { engine::Debug::LogError("lolo [LOOTBOX] - Failed to load LootBox data"); });
    if (tournamentReturn) {
      startBranch = StartBranch::TournamentReturn;
      DisablePlayer();
      if (menus) menus->InitializeMenus();
      HomeLinks::tournaments.setUpHomeSceneMenu();
      FooterController* footer = FooterController::Instance();
      if (footer) footer->OpenTournaments();
      if (menus) menus->OpenMenu(kTournamentDetailsMenu, true, 100, true);
      if (footer) footer->SwapButtons_ShowBackButton();
      // The details are filled in once the frame that opened their menu has ended. In this branch
      // the courts, season pass, music and event below wait for that frame too.
      co_await engine::WaitForEndOfFrame{};
      HomeLinks::tournaments.setUpTournamentsDetailsMenu(Tournaments::currentlySelectedTournament);
    } else {
      startBranch = StartBranch::Normal;
      if (menus) menus->InitializeMenus();
      homeScreenActive = true;
      // Needed even if opening the menus has already called EnablePlayer, since homeScreenActive
      // was still false then and the sway was left alone.
      SetSway(true);
    }
  }

  if (courtsController) courtsController->Initialize();
  HomeLinks::seasonPass.initialize();
  if (SoundManagerUniversal* sounds = SoundManagerUniversal::Instance()) sounds->PlayMusic();
  if (auto* analytics = Analytics()) analytics->LogEvent("qv_homescene", false);
}

void HomeController::StoredBoxCatalogueReady() {
  engine::Ref<HomeController> self(this);
  HomeLinks::lootBoxes.getThumbnails(
      [self] {
        if (self) self->OpenStoredBox();
      },
      [self] {
        engine::Debug::LogError("THUBNAIL FAIL ON LOAD");
        if (self) self->OpenBaseMenusInstead();
      });
  // The slots need not wait for the thumbnails.
  HomeLinks::lootBoxes.initializeSlots();
}

void HomeController::OpenStoredBox() {
  // The source is set before the menu opens, so the screen already knows it when it appears.
  HomeLinks::lootBoxes.openedFromMatch();
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(kOpenLootBoxMenu, true, 100, true);
}

// Does not show the character itself: the start-up hid it, and the open action of BaseMenus brings
// it back through OnBaseMenusOpened.
void HomeController::OpenBaseMenusInstead() {
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(kBaseMenus, true, 100, true);
  homeScreenActive = true;
  SetSway(true);
}

void HomeController::SetSway(bool on) {
  if (courtCameraMoveHelper) courtCameraMoveHelper->enableMove = on;
}

void HomeController::PlaceCharacter(engine::Transform* slot) {
  // A missing slot leaves the character where it stands instead of detaching it from its current
  // parent.
  if (!playerHolder || !slot) return;
  engine::Transform* character = playerHolder->transform();
  character->SetParent(slot, false);
  ResetLocalPose(character);
}

engine::Transform* HomeController::PlayerSlot() const {
  return playerHolder ? playerHolder->transform()->parent() : nullptr;
}

CharacterSetUp* HomeController::PlayerRig() const {
  engine::Transform* holder = playerHolder ? playerHolder->transform() : nullptr;
  return holder && holder->childCount() > 0 ? holder->GetChild(0)->GetComponent<CharacterSetUp>() : nullptr;
}

engine::anim::Animator* HomeController::PlayerAnimator() const {
  CharacterSetUp* rig = PlayerRig();
  if (!rig) return nullptr;
  engine::Transform* model = rig->transform()->childCount() > 0 ? rig->transform()->GetChild(0) : nullptr;
  engine::anim::Animator* animator = model ? model->GetComponent<engine::anim::Animator>() : nullptr;
  return animator ? animator : rig->animator.get();
}

// ---- Footer tabs

void HomeController::ButtonClicked_Home() {
  homeScreenActive = true;
  SetSway(true);
  EnablePlayer();
  PlaceCharacter(playerSlotHomeMenu.get());
  // Customize then Home glides between the two poses. Customize, Shop, Home jumps, because hiding
  // the character for the shop has cleared the flag.
  if (lastMenuWasCustomization) {
    TranslateAndRotateCamera(courtCameraCustomizePos.get(), courtCameraHomePos.get());
  } else {
    PutCameraAt(courtCameraHomePos.get());
  }
  ResetPlayerRotation();
  // Cleared last, since the choice of camera move above still needs the old value.
  lastMenuWasCustomization = false;
}

void HomeController::ButtonClicked_Customize() {
  homeScreenActive = false;
  SetSway(false);
  EnablePlayer();
  PlaceCharacter(playerSlotCustomizeMenu.get());
  // Pressing the tab again while it is open leaves the camera alone; otherwise it would jump back
  // to the home pose and glide once more.
  if (!lastMenuWasCustomization) TranslateAndRotateCamera(courtCameraHomePos.get(), courtCameraCustomizePos.get());
  lastMenuWasCustomization = true;
}

void HomeController::ButtonClicked_Social() {
  homeScreenActive = false;
  SetSway(false);
  DisablePlayer();
}

void HomeController::ButtonClicked_Shop() { ButtonClicked_Social(); }

void HomeController::ButtonClicked_Challenges() { ButtonClicked_Social(); }

void HomeController::EnablePlayer() {
  if (playerHolder && !playerHolder->activeSelf()) playerHolder->SetActive(true);
  // Runs even when the character was already visible, so a call on the home tab also restores a
  // sway that was turned off.
  if (homeScreenActive) SetSway(true);
}

void HomeController::DisablePlayer() {
  // With the character already hidden, neither the flag nor the sway is touched. The Social, Shop
  // and Challenges tabs turn the sway off themselves before they get here.
  if (!playerHolder || !playerHolder->activeSelf()) return;
  playerHolder->SetActive(false);
  lastMenuWasCustomization = false;
  SetSway(false);
}

void HomeController::OnBaseMenusOpened() {
  FooterController* footer = FooterController::Instance();
  // Without a footer the home tab is assumed, so the character is shown.
  const State tab = footer ? footer->CurrentState() : State::HOME;
  if (tab == State::CUSTOMIZE || tab == State::HOME) {
    EnablePlayer();
  } else {
    DisablePlayer();
  }
}

void HomeController::OnBaseMenusClosed() { DisablePlayer(); }

// ---- Camera and slot

void HomeController::TranslateAndRotateCamera(engine::Transform* start, engine::Transform* end) {
  // Tested before the running move is stopped, so a request with a missing pose does not interrupt
  // it.
  if (!courtCamera || !start || !end) return;
  // The last move asked for wins: the one under way stops where it is.
  moveRotateCameraRoutine.Stop();
  moveRotateCameraRoutine = StartCoroutine(MoveCamera(start, end));
}

void HomeController::PutCameraAt(engine::Transform* end) {
  if (!courtCamera || !end) return;
  // A glide still under way would overwrite this pose on its next frame.
  moveRotateCameraRoutine.Stop();
  PutAt(courtCamera.get(), end);
}

// The poses are taken as Refs by value because the coroutine outlives the call that started it;
// they and the camera are tested again on each pass, as they can disappear between frames.
engine::Routine HomeController::MoveCamera(engine::Ref<engine::Transform> start, engine::Ref<engine::Transform> end) {
  PutAt(courtCamera.get(), start.get());
  float t = 0.f;
  while (t < 1.f) {
    if (!courtCamera || !start || !end) co_return;
    courtCamera->setPosition(engine::math::Lerp(start->position(), end->position(), t));
    courtCamera->setRotation(engine::math::Slerp(start->rotation(), end->rotation(), t));
    // At 0.02 s a frame t grows by 0.05, so the move takes about 20 frames.
    t += engine::Time::deltaTime() * kMoveSpeed;
    co_await engine::NextFrame{};
  }
  // The last step in the loop used a t below 1, so the camera is set exactly on the end pose here.
  if (courtCamera && end) PutAt(courtCamera.get(), end.get());
}

void HomeController::ResetPlayerRotation() {
  if (!playerSlotHomeMenu) return;
  resetRotationRoutine_.Stop();
  resetRotationRoutine_ = StartCoroutine(EaseSlotRotation(playerSlotHomeMenu));
}

engine::Routine HomeController::EaseSlotRotation(engine::Ref<engine::Transform> slot) {
  // Read once: easing from this fixed rotation keeps the turn even, where easing from the current
  // one would change its pace each frame.
  const engine::Quaternion from = slot->localRotation();
  float t = 0.f;
  while (t < 1.f) {
    if (!slot) co_return;
    slot->setLocalRotation(engine::math::Slerp(from, engine::math::Identity(), t));
    t += engine::Time::deltaTime() * kMoveSpeed;
    co_await engine::NextFrame{};
  }
  if (slot) slot->setLocalRotation(engine::math::Identity());
}

// ---- Versus screen

void HomeController::OnVSMenuOpened() {
  if (SoundManagerUniversal* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(SoundsUniversal::Countdown);
  vsMenuOpened = true;
  EnablePlayer();
  // The flag is still set while a tournament match is being entered; the next home start clears
  // it.
  PlaceCharacter(StandOf(Tournaments::tournamentMatchStarted ? playerSlotVSMenuTournaments.get()
                                                             : playerSlotVSMenu.get()));
  SetCPUPlayerVisibility(true);
  if (CharacterSetUp* rig = PlayerRig()) {
    rig->SwitchToCinematicAnimator();
    if (engine::anim::Animator* animator = PlayerAnimator()) {
      animator->setApplyRootMotion(true);
      animator->Play(kVersusStandState);
    }
    if (rig->leftBallHolder) rig->leftBallHolder->gameObject()->SetActive(false);
    if (rig->rightBallHolder) rig->rightBallHolder->gameObject()->SetActive(true);
  }
  // If the model was built first, CPUPlayerInstantiated only set its flag and the hand-over
  // happens here; in the other order it happens there.
  if (cpuPlayerInstantiated) HandOverOpponent();
}

// The flag is not used up by the hand-over, so a second call while the screen is open hands the
// opponent over again.
void HomeController::CPUPlayerInstantiated() {
  cpuPlayerInstantiated = true;
  if (vsMenuOpened) HandOverOpponent();
}

void HomeController::OnVSMenuClosed() {
  DisablePlayer();
  SetCPUPlayerVisibility(false);
  // The next opening waits for its own opponent: a model left from this one must not walk in again.
  cpuPlayerInstantiated = false;
  vsMenuOpened = false;
}

void HomeController::HandOverOpponent() { HomeLinks::versus.handleCPUPlayer(); }

void HomeController::SetCPUPlayerVisibility(bool visible) {
  if (CPUPlayerHolder) CPUPlayerHolder->SetActive(visible);
}

// ---- Back key and exit

void HomeController::NoMoreElementsInvoke() {
  // Any other checkpoint ignores the back key here. With the tutorial link unset the answer is 6,
  // so the key works.
  if (HomeLinks::tutorial.tutorialCheckpoint() != kTutorialCompleted) return;
  FooterController* footer = FooterController::Instance();
  if (!footer) return;
  if (footer->CurrentState() == State::HOME) {
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(kExitPopup);
  } else {
    footer->OpenHome();
  }
}

void HomeController::ButtonClicked_ExitGame() {
  // Logged before the quit is requested, while analytics is still running.
  if (auto* analytics = Analytics())
    analytics->LogEvent("qv_exit_game", "full_lootbox", std::int64_t{HomeLinks::lootBoxes.occupiedSlots()}, false);
  // The quit is asked for first: the cloud client then stops once every component had its quit and its final
  // saves were sent, rather than before them.
  if (auto* services = engine::services::Services::TryCurrent()) {
    services->os().Quit();
  } else {
    engine::Application::Quit();
  }
  engine::cloud::CloudServices::Shutdown();
}
