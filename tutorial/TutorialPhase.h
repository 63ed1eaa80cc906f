#pragma once
// One step of a tutorial scene's chain. The scene configures what happens when the step is entered (at once,
// and again delayBeforeEnter seconds later) and when it is left, as ordered lists of calls, and which steps
// follow it. A step may save a checkpoint as it is left, once per scene load.
//
//   phase->OnEnterPhaseAfterDelay.push_back([controller] { controller->SetupMessages("0,2"); });
//   phase->OnExitPhase.push_back([controller] { controller->GoToNextPhase(); });

#include <functional>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "tutorial/TutorialCheckpoint.h"

class TutorialPhase : public engine::Behaviour {
 public:
  using Actions = std::vector<std::function<void()>>;

  float delayBeforeEnter = 0.f;
  bool checkpointToSave = false;
  TutorialCheckpoint tutorialCheckpoint = TutorialCheckpoint::NONE;
  Actions OnEnterPhaseImmediately;
  Actions OnEnterPhaseAfterDelay;
  Actions OnExitPhase;
  engine::Ref<TutorialPhase> nextPhase;
  engine::Ref<TutorialPhase> nextPhaseAlternative;
  bool alreadySaved = false;

  // Runs OnEnterPhaseImmediately, then OnEnterPhaseAfterDelay after delayBeforeEnter seconds.
  void InitializePhase();
  void EnterPhaseAfterDelay();
  // Saves tutorialCheckpoint (the process value, its stored copy and an upload of "global") the first time only.
  void CheckForSave();
  void ExitPhase();

  static void Run(const Actions& actions);
};
