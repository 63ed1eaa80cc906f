#pragma once
// The tutorial's controller. For now it holds the process-wide checkpoint that every part of the game reads,
// its finished test and the report of ungated analytics events.
//
//   TutorialController::LoadTutorialCheckpoint();              // the splash scene, once at boot
//   if (TutorialController::IsFinished()) { ... }

#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "tutorial/TutorialCheckpoint.h"

class TutorialController : public engine::Behaviour {
 public:
  // Stored key (document "global"), an int.
  static constexpr const char* kDocument = "global";
  static constexpr const char* kCheckpointKey = "TutorialCheckpoint";

  static TutorialCheckpoint tutorialCheckpoint;

  // The tutorial no longer restricts the game: NAME_ENTERED or COMPLETED, nothing else.
  static bool IsFinished();

  // Reads the stored checkpoint (missing: NONE). Only the first call of a process reads; the value is then
  // changed only by the tutorial's own saves.
  static void LoadTutorialCheckpoint();

  // Sends an analytics event without parameters and without the tutorial gate.
  static void LogCloudEvent(const std::string& name);

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  static bool checkpointLoaded_;
};
