#include "tutorial/TutorialController.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Zorvatti::Analytics::AnalyticsManager;

TutorialCheckpoint TutorialController::tutorialCheckpoint = TutorialCheckpoint::NONE;
bool TutorialController::checkpointLoaded_ = false;

namespace {
const bool registered = engine::ProcessState::RegisterReset("TutorialController", [] { TutorialController::Reset(); });
}  // namespace

void TutorialController::Reset() {
  tutorialCheckpoint = TutorialCheckpoint::NONE;
  checkpointLoaded_ = false;
}

bool TutorialController::IsFinished() {
  return tutorialCheckpoint == TutorialCheckpoint::NAME_ENTERED || tutorialCheckpoint == TutorialCheckpoint::COMPLETED;
}

void TutorialController::LoadTutorialCheckpoint() {
  if (checkpointLoaded_) return;
  checkpointLoaded_ = true;
  tutorialCheckpoint = static_cast<TutorialCheckpoint>(QuorvaneGamesCloudPrefs::GetInt(kCheckpointKey, 0));
}

bool TutorialController::StartsInTutorialScene() {
  const int value = static_cast<int>(tutorialCheckpoint);
  return value < static_cast<int>(TutorialCheckpoint::GAMEPLAY_FINISHED) ||
         value == static_cast<int>(TutorialCheckpoint::PLAYER_SELECTED);
}

void TutorialController::SaveTutorialCheckpoint(TutorialCheckpoint checkpoint) {
  tutorialCheckpoint = checkpoint;
  QuorvaneGamesCloudPrefs::SetInt(kDocument, kCheckpointKey, static_cast<int>(checkpoint));
}

bool TutorialController::ReportExitPhase() {
  auto* object = engine::GameObject::Find(kObjectName);
  auto* controller = object ? object->GetComponent<TutorialController>() : nullptr;
  if (!controller) return false;
  controller->InvokeOnExitPhase();
  return true;
}

void TutorialController::InvokeOnExitPhase() {
  if (onExitPhase) onExitPhase();
}

void TutorialController::LogCloudEvent(const std::string& name) {
  if (auto* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent(name, false);
  } else {
    engine::Debug::LogError("No AnalyticsManager; event not sent: " + name);
  }
}
