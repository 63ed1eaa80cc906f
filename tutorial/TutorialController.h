#pragma once
// The tutorial's controller. It holds the process-wide checkpoint that every part of the game reads, its
// finished test and its save (the value and its stored copy together). One controller per tutorial scene, on
// the object named "TutorialController", runs that scene's chain of steps (its direct children, each a
// TutorialPhase): when it starts it resumes just after the step that saved the current checkpoint. It also
// owns the guidance: message lines typed out letter by letter that the player taps through, and a hand that
// points at one control while a dark overlay covers the rest of the screen.
// The home-scene parts the tutorial steers report a done step to the scene's controller by its object name.
//
//   TutorialController::LoadTutorialCheckpoint();              // the splash scene, once at boot
//   if (TutorialController::IsFinished()) { ... }
//   TutorialController::ReportExitPhase();                     // the player did what the step asks

#include <functional>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsParameters.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "tutorial/TutorialCheckpoint.h"

namespace engine::ui {
class Button;
class RectTransform;
class TextGraphic;
}  // namespace engine::ui

class TutorialPhase;

class TutorialController : public engine::Behaviour {
 public:
  // Stored key (document "global"), an int.
  static constexpr const char* kDocument = "global";
  static constexpr const char* kCheckpointKey = "TutorialCheckpoint";
  // The scene object that carries the tutorial scene's controller; reports find it by this exact name.
  static constexpr const char* kObjectName = "TutorialController";
  // The sorting layer a hand's target is lifted to, above the rest of the UI and the overlay.
  static constexpr const char* kAboveOtherUI = "AboveOtherUI";

  static TutorialCheckpoint tutorialCheckpoint;

  // The tutorial no longer restricts the game: NAME_ENTERED or COMPLETED, nothing else.
  static bool IsFinished();

  // Reads the stored checkpoint (missing: NONE). Only the first call of a process reads; the value is then
  // changed only by the tutorial's own saves.
  static void LoadTutorialCheckpoint();

  // Where a boot starts: the tutorial court for a value below GAMEPLAY_FINISHED or PLAYER_SELECTED, taken as
  // numbers (a stored number outside the list included); the home scene for every other value.
  static bool StartsInTutorialScene();

  // A step's save: sets the value and its stored copy together (no upload; the step uploads "global").
  static void SaveTutorialCheckpoint(TutorialCheckpoint checkpoint);

  // Reports to the controller of the current scene, found by kObjectName, that the player did what the current
  // step asks. Without that object (or its controller) no report is made: returns false.
  static bool ReportExitPhase();

  // The live controller of the current scene (found by kObjectName), or null.
  static TutorialController* Find();

  // Sends an analytics event without the tutorial gate (and without the balances), with a log line.
  static void LogCloudEvent(const std::string& eventName);
  static void LogCloudEventDictionary(const std::string& eventName, AnalyticsParameters parameters);

  static void Reset();  // process start state (registered with engine::ProcessState)

  // The chain.
  engine::Ref<TutorialPhase> initialPhase;
  engine::Ref<TutorialPhase> currentPhase;
  int gameplayTimerDurationInSeconds = 0;
  int cpuDifficulty = 0;
  // The tutorial court restores the picked characters at a resume, and hides them after the drill.
  std::function<void()> setupPlayersOnLoadFromCheckpoint;
  std::function<void()> disablePlayersOnStart;

  // Leaves the current step: puts an active hand's target back, then runs the step's exit list.
  void InvokeOnExitPhase();
  void InvokeOnExitPhaseAfterDelay(float delay);
  // Saves the current step's checkpoint, then enters the step that follows it (or its alternative).
  void GoToNextPhase();
  void GoToNextPhaseAlternative();
  void CheckForSave();
  // Removes the tap-to-continue button, the message holder, the overlay and the controller's own object.
  void DestroyTutorialObjects();
  // The step after the one among the direct children that saves the current checkpoint; null when none does.
  TutorialPhase* FindPhaseAfterCheckpoint() const;

  // Guidance objects, set by the scene: the tap-to-continue button, the message panel (with "MessageText" and
  // "TapToContinueText" under it), the overlay (its first child "AnimationHolder" holds "BlackBg",
  // "ClickBlocker" and "HandHolder", whose "AnimationHolder" is the hand drawn), and the message lines' text.
  engine::Ref<engine::ui::Button> buttonTapToContinue;
  engine::Ref<engine::GameObject> tutorialMessageHolder;
  engine::Ref<engine::GameObject> tutorialUIObjectsHolder;
  std::string txtFile;
  std::vector<std::string> messages;

  // Message lines: "i" shows line i, "i,n" lines i to i+n-1 (blanks ignored), one tap after each.
  void SetupMessages(const std::string& initialIndexWithDuration);
  void AnimateText();
  void EnableClick();
  void DisableClick();
  void EnableClickAfterDelay(float delay);
  void ButtonClicked_TapToContinue();

  // The hand: points at the target and lifts it above the overlay. With click priority the hand's frame takes
  // the tap and leaves the step; without it the target takes the tap itself.
  void SetHandTarget(engine::Transform* target);
  void SetHandTargetWithoutClickPriority(engine::Transform* target);
  void SetHandTargetInvisible(engine::Transform* target);
  void SetIndexToSearchHandTargetInParent(int value);
  void SetParentForSearchHandTarget(engine::Transform* parentObj);
  void MoveHandPointerUp();
  void ResetHandPointerPosition();
  void ActivateHandOnly();
  void DisableUIObjects();
  // Only the hand shows and the screen stays usable; undone by ResetDisabledObjects.
  void DisableEverythingExceptHandAndShowHand();
  void ResetDisabledObjects();
  void ButtonClicked_HandTarget();
  engine::Transform* HandHolderTarget() const { return handHolderTarget.get(); }

  // Guidance state, for whoever reads the screen.
  const std::string& MessageShown() const;
  bool ClickEnabled() const { return clickEnabled; }
  bool HandActive() const { return handActive; }

 protected:
  void Start() override;

 private:
  static bool checkpointLoaded_;

  void EnterPhase(TutorialPhase* phase);
  void Advance(engine::Ref<TutorialPhase> TutorialPhase::*branch);
  void Resume();
  void FindGuidanceObjects();
  void ShowMessage();
  engine::Routine AnimateTextRoutine();
  void LiftTarget(engine::Transform* target);
  void PutTargetBack();
  engine::GameObject* Overlay(const char* path) const;
  engine::ui::RectTransform* HandPointer() const;

  engine::Ref<engine::ui::TextGraphic> textObj;
  engine::Ref<engine::GameObject> tapToContinueText;
  int messageInitialIndex = 0;
  int numberOfMessages = 0;
  int messageCounter = 0;
  bool usingTextMessages = false;
  bool clickEnabled = false;
  engine::Coroutine typing_;

  engine::Ref<engine::ui::RectTransform> handHolder;
  engine::Ref<engine::Transform> handHolderTarget;
  int indexOfHandTargetInParent = -1;
  bool handActive = false;
  bool noClickPriority = false;
  int backupOverrideCanvasSortingOrder = -10;
  std::string backupOverrideCanvasSortingLayerName;
};
