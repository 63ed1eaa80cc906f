#include "tutorial/TutorialController.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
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

void TutorialController::LogCloudEvent(const std::string& name) {
  if (auto* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent(name, false);
  } else {
    engine::Debug::LogError("No AnalyticsManager; event not sent: " + name);
  }
}
