#include "tutorial/TutorialPhase.h"

#include "foundation/logging/DebugColor.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "tutorial/TutorialController.h"

void TutorialPhase::Run(const Actions& actions) {
  // A call may end the step and enter the next one; the list runs on as it was when it began.
  const Actions calls = actions;
  for (const auto& call : calls)
    if (call) call();
}

void TutorialPhase::InitializePhase() {
  Run(OnEnterPhaseImmediately);
  Invoke("EnterPhaseAfterDelay", delayBeforeEnter, [this] { EnterPhaseAfterDelay(); });
}

void TutorialPhase::EnterPhaseAfterDelay() { Run(OnEnterPhaseAfterDelay); }

void TutorialPhase::ExitPhase() { Run(OnExitPhase); }

void TutorialPhase::CheckForSave() {
  if (!checkpointToSave) return;
  if (alreadySaved) {
    DebugColor::Log("NE MOZE VEC SAM SNIMIO", DebugColor::Colors::orange);
    return;
  }
  alreadySaved = true;
  TutorialController::SaveTutorialCheckpoint(tutorialCheckpoint);
  QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(TutorialController::kDocument);
}
