#pragma once
// The tutorial's controller. It holds the process-wide checkpoint that every part of the game reads, its
// finished test, its save (the value and its stored copy together) and the report of ungated analytics events.
// The home-scene parts the tutorial steers report a done step to the scene's controller by its object name.
//
//   TutorialController::LoadTutorialCheckpoint();              // the splash scene, once at boot
//   if (TutorialController::IsFinished()) { ... }
//   TutorialController::ReportExitPhase();                     // the player did what the step asks

#include <functional>
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "tutorial/TutorialCheckpoint.h"

class TutorialController : public engine::Behaviour {
 public:
  // Stored key (document "global"), an int.
  static constexpr const char* kDocument = "global";
  static constexpr const char* kCheckpointKey = "TutorialCheckpoint";
  // The scene object that carries the tutorial scene's controller; reports find it by this exact name.
  static constexpr const char* kObjectName = "TutorialController";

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

  // Leaves the current step: runs onExitPhase, which the step engine sets.
  void InvokeOnExitPhase();
  std::function<void()> onExitPhase;

  // Sends an analytics event without parameters and without the tutorial gate.
  static void LogCloudEvent(const std::string& name);

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  static bool checkpointLoaded_;
};
