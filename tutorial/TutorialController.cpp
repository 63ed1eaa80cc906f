/*
 * Runs the tutorial as a chain of steps and chooses where to resume from a checkpoint kept in
 * static state. LoadTutorialCheckpoint fills that state from the store, and Start turns it into a
 * step through Resume. Leaving a step has two halves: InvokeOnExitPhase tells it to end, while
 * Advance saves, follows one of its links and enters the next step. The chain therefore moves on
 * only when GoToNextPhase or its alternative is called.
 */
#include "tutorial/TutorialController.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/logging/DebugColor.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/ui/widgets/Button.h"
#include "tutorial/TutorialPhase.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Zorvatti::Analytics::AnalyticsManager;

TutorialCheckpoint TutorialController::tutorialCheckpoint = TutorialCheckpoint::NONE;
// Set on the first load, so that later loads do nothing and cannot overwrite progress made in
// memory. Reset allows the store to be read again.
bool TutorialController::checkpointLoaded_ = false;

namespace {
const bool registered = engine::ProcessState::RegisterReset("TutorialController", [] { TutorialController::Reset(); });
}  // namespace

void TutorialController::Reset() {
  tutorialCheckpoint = TutorialCheckpoint::NONE;
  checkpointLoaded_ = false;
}

bool TutorialController::IsFinished() {
  // NAME_ENTERED already counts as finished, although Resume still enters a step for it.
  return tutorialCheckpoint == TutorialCheckpoint::NAME_ENTERED || tutorialCheckpoint == TutorialCheckpoint::COMPLETED;
}

void TutorialController::LoadTutorialCheckpoint() {
  if (checkpointLoaded_) return;
  checkpointLoaded_ = true;
  tutorialCheckpoint = static_cast<TutorialCheckpoint>(QuorvaneGamesCloudPrefs::GetInt(kCheckpointKey, 0));
}

bool TutorialController::StartsInTutorialScene() {
  const int value = static_cast<int>(tutorialCheckpoint);
  // PLAYER_SELECTED needs its own test because its number is 7 although it comes early. The result
  // is true for 0, 1 and 7 and false for 2 to 6.
  return value < static_cast<int>(TutorialCheckpoint::GAMEPLAY_FINISHED) ||
         value == static_cast<int>(TutorialCheckpoint::PLAYER_SELECTED);
}

void TutorialController::SaveTutorialCheckpoint(TutorialCheckpoint checkpoint) {
  tutorialCheckpoint = checkpoint;
  QuorvaneGamesCloudPrefs::SetInt(kDocument, kCheckpointKey, static_cast<int>(checkpoint));
}

TutorialController* TutorialController::Find() {
  auto* object = engine::GameObject::Find(kObjectName);
  return object ? object->GetComponent<TutorialController>() : nullptr;
}

bool TutorialController::ReportExitPhase() {
  TutorialController* controller = Find();
  if (!controller) return false;
  // The result says only that a controller was found; it is true even when no step is current and
  // nothing ends.
  controller->InvokeOnExitPhase();
  return true;
}

void TutorialController::LogCloudEvent(const std::string& eventName) {
  DebugColor::Log("[EVENT] log event no params, event name: " + eventName, DebugColor::Colors::orange);
  if (auto* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent(eventName, false);
  } else {
    engine::Debug::LogError("No AnalyticsManager; event not sent: " + eventName);
  }
}

void TutorialController::LogCloudEventDictionary(const std::string& eventName, AnalyticsParameters parameters) {
  engine::Debug::Log("[EVENT] log event with dictionary params, event name: " + eventName);
  if (auto* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent(eventName, parameters, false, false);
  } else {
    engine::Debug::LogError("No AnalyticsManager; event not sent: " + eventName);
  }
}

// The chain.

void TutorialController::Start() {
  // Done before Resume, so the guidance objects are known by the time a step is entered.
  FindGuidanceObjects();
  Resume();
}

void TutorialController::Resume() {
  switch (tutorialCheckpoint) {
    case TutorialCheckpoint::NONE:
      EnterPhase(initialPhase.get());
      LogCloudEvent("qv_tutorial_start");
      return;
    case TutorialCheckpoint::PLAYER_SELECTED:
      // The step that places the players is skipped on this path, so they are restored first and
      // the entered step finds them in place. The callback is optional.
      if (setupPlayersOnLoadFromCheckpoint) setupPlayersOnLoadFromCheckpoint();
      EnterPhase(FindPhaseAfterCheckpoint());
      return;
    case TutorialCheckpoint::INITIAL_SHOTS_DONE:
      if (setupPlayersOnLoadFromCheckpoint) setupPlayersOnLoadFromCheckpoint();
      if (disablePlayersOnStart) disablePlayersOnStart();
      EnterPhase(FindPhaseAfterCheckpoint());
      return;
    case TutorialCheckpoint::GAMEPLAY_FINISHED:
      // StartsInTutorialScene is false for this checkpoint, so the chain here belongs to another
      // scene and begins at its own first step.
      EnterPhase(initialPhase.get());
      LogCloudEvent("qv_tutorial_pack_get");
      return;
    case TutorialCheckpoint::OPENED_LOOTBOX:
    case TutorialCheckpoint::NAME_ENTERED:
      EnterPhase(FindPhaseAfterCheckpoint());
      return;
    case TutorialCheckpoint::EQUIP_AND_UPGRADE_DONE: {
      // The step right after the save only makes sense in the session that saved it; a resume skips it.
      TutorialPhase* after = FindPhaseAfterCheckpoint();
      // If A saves and the chain is A, B, C, the lookup returns B and C is entered. A missing link
      // ends up as null, which EnterPhase reports.
      EnterPhase(after ? after->nextPhase.get() : nullptr);
      return;
    }
    case TutorialCheckpoint::COMPLETED:
      DestroyTutorialObjects();
      return;
  }
  // A stored number outside the list: no step runs and nothing is removed.
}

TutorialPhase* TutorialController::FindPhaseAfterCheckpoint() const {
  engine::Transform* own = transform();
  // Only direct children are searched, and the first step that saves this checkpoint wins. Null
  // means either that no step saves it or that the one that does has no next step.
  for (int i = 0; i < own->childCount(); ++i) {
    auto* phase = own->GetChild(i)->GetComponent<TutorialPhase>();
    if (phase && phase->checkpointToSave && phase->tutorialCheckpoint == tutorialCheckpoint)
      return phase->nextPhase.get();
  }
  return nullptr;
}

void TutorialController::EnterPhase(TutorialPhase* phase) {
  // Set before the step is initialized, so a step that advances during its own start is already
  // the current one. With null it is cleared too, and later exit calls do nothing.
  currentPhase = phase;
  if (!phase) {
    engine::Debug::LogError("[TUTC] No tutorial step to enter at checkpoint " +
                            std::to_string(static_cast<int>(tutorialCheckpoint)) + " in " + gameObject()->name());
    return;
  }
  phase->InitializePhase();
}

void TutorialController::InvokeOnExitPhase() {
  if (handActive) PutTargetBack();
  if (currentPhase) currentPhase->ExitPhase();
}

void TutorialController::InvokeOnExitPhaseAfterDelay(float delay) {
  Invoke("InvokeOnExitPhase", delay, [this] { InvokeOnExitPhase(); });
}

void TutorialController::CheckForSave() {
  if (currentPhase) currentPhase->CheckForSave();
}

void TutorialController::GoToNextPhase() { Advance(&TutorialPhase::nextPhase); }

void TutorialController::GoToNextPhaseAlternative() { Advance(&TutorialPhase::nextPhaseAlternative); }

void TutorialController::Advance(engine::Ref<TutorialPhase> TutorialPhase::*branch) {
  TutorialPhase* leaving = currentPhase.get();
  if (!leaving) return;
  // The save has to come before the change of currentPhase, as it belongs to the step being left.
  leaving->CheckForSave();
  TutorialPhase* next = (leaving->*branch).get();
  // An empty link ends the chain: no step is current afterwards and, unlike in EnterPhase, no
  // error is logged.
  currentPhase = next;
  if (next) next->InitializePhase();
}

void TutorialController::DestroyTutorialObjects() {
  if (buttonTapToContinue) engine::Destroy(buttonTapToContinue->gameObject());
  if (tutorialMessageHolder) engine::Destroy(tutorialMessageHolder.get());
  if (tutorialUIObjectsHolder) engine::Destroy(tutorialUIObjectsHolder.get());
  // The steps are children of this object and go with it, so it is destroyed after the separate
  // guidance objects.
  engine::Destroy(gameObject());
}
