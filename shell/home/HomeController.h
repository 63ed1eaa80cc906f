#pragma once
// The home scene's controller. Its start-up (once per home scene load) takes one of three ways:
//   - a box was drawn and stored but not given: every panel starts closed, "BaseMenus" waits on the back
//     stack, and the opening screen opens over it once the catalogue and the box's thumbnails are in;
//   - the player comes back from a tournament match: the challenges tab with the tournament's details;
//   - otherwise the initial menu opens on the home tab.
// Then, whichever way it took, the courts and the season pass are set up, the menu music starts and
// "qv_homescene" is sent. The catalogue sync builds the box slots when it succeeds.
//
// It keeps the player's character and the court camera in place for each footer tab (the camera glides
// between the home and the customization poses in 0.4 s when it comes from the customization tab), puts the
// character on the versus screen and hands the lobby its opponent when the second of two events arrives (the
// screen opened, the opponent's model built), and answers the back key at the bottom of the back stack: the
// exit pop-up on the home tab, the home tab on any other, once the tutorial is completed.
//
// A lobby that closes forgets both events, so that its next opening waits for the next opponent's model.
// A failed catalogue sync or thumbnail fetch for the stored box opens "BaseMenus" as a normal start would
// (the box stays stored for a later visit). A camera move cuts short the one before it.
//
// Scene set-up: playerHolder (its child 0 carries the character's rig), CPUPlayerHolder,
// CPUPlayerHolderTournaments, courtCamera (with its MoveAroundCameraHelper), the four player slots (the
// versus slots take the character under their child 0), the two camera poses, courtsController. The scene
// binds the footer's tab events, "BaseMenus"' and the versus menus' open and close actions, the back stack's
// NoMoreElementsEvent and the exit pop-up's confirm button to the handlers below.

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"

class CharacterSetUp;
class CourtsController;
class MoveAroundCameraHelper;

class HomeController : public engine::Behaviour {
 public:
  static constexpr const char* kBaseMenus = "BaseMenus";
  static constexpr const char* kOpenLootBoxMenu = "OpenLootBoxMenu";
  static constexpr const char* kTournamentDetailsMenu = "TournamentDetailsMenu";
  static constexpr const char* kExitPopup = "ExitPopup";
  static constexpr const char* kVersusStandState = "VSStand_LeftPlayer";
  // Camera moves and the home slot's easing run t from 0 to 1 at this rate per second (0.4 s).
  static constexpr float kMoveSpeed = 2.5f;
  static constexpr int kTutorialCompleted = 6;

  // The way the last start-up took.
  enum class StartBranch { None, StoredLootBox, TournamentReturn, Normal };

  engine::Ref<engine::GameObject> playerHolder;
  engine::Ref<engine::GameObject> CPUPlayerHolder;
  engine::Ref<engine::GameObject> CPUPlayerHolderTournaments;
  engine::Ref<engine::Transform> courtCamera;
  engine::Ref<engine::Transform> playerSlotHomeMenu;
  engine::Ref<engine::Transform> playerSlotCustomizeMenu;
  engine::Ref<engine::Transform> playerSlotVSMenu;
  engine::Ref<engine::Transform> playerSlotVSMenuTournaments;
  engine::Ref<engine::Transform> courtCameraHomePos;
  engine::Ref<engine::Transform> courtCameraCustomizePos;
  engine::Ref<CourtsController> courtsController;

  bool lastMenuWasCustomization = false;
  bool cpuPlayerInstantiated = false;
  bool vsMenuOpened = false;
  bool homeScreenActive = false;
  engine::Coroutine moveRotateCameraRoutine;
  engine::Ref<MoveAroundCameraHelper> courtCameraMoveHelper;
  StartBranch startBranch = StartBranch::None;

  // The scene's controller: found among the loaded objects on first use and kept until it is disabled.
  static HomeController* Instance();

  // The footer's tabs.
  void ButtonClicked_Home();
  void ButtonClicked_Customize();
  void ButtonClicked_Social();
  void ButtonClicked_Shop();
  void ButtonClicked_Challenges();

  void EnablePlayer();
  void DisablePlayer();
  void OnBaseMenusOpened();
  void OnBaseMenusClosed();

  // The versus screen.
  void OnVSMenuOpened();
  void OnVSMenuClosed();
  void CPUPlayerInstantiated();
  void SetCPUPlayerVisibility(bool visible);

  // The back key found nothing left to close.
  void NoMoreElementsInvoke();
  // The exit pop-up's confirm button.
  void ButtonClicked_ExitGame();

  // The camera from the start pose to the end pose in 0.4 s; the instant form puts it at the end pose.
  void TranslateAndRotateCamera(engine::Transform* start, engine::Transform* end);
  void PutCameraAt(engine::Transform* end);
  // Eases the home slot's turn back to none.
  void ResetPlayerRotation();

  // The slot the character stands in now, or null.
  engine::Transform* PlayerSlot() const;
  // The character's rig (child 0 of the holder) and its model's animator (child 0 of the rig, else the rig's
  // own), or null.
  CharacterSetUp* PlayerRig() const;
  engine::anim::Animator* PlayerAnimator() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Start() override;

 private:
  engine::Routine StartUp();
  engine::Routine MoveCamera(engine::Ref<engine::Transform> start, engine::Ref<engine::Transform> end);
  engine::Routine EaseSlotRotation(engine::Ref<engine::Transform> slot);
  void StoredBoxCatalogueReady();
  void OpenStoredBox();
  // The stored box cannot be shown in this visit: the home screen opens as in a normal start.
  void OpenBaseMenusInstead();
  void SetSway(bool on);
  void PlaceCharacter(engine::Transform* slot);
  void HandOverOpponent();

  engine::Coroutine resetRotationRoutine_;
  static engine::Ref<HomeController> instance;
};
