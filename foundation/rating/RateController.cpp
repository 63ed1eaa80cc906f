#include "foundation/rating/RateController.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/rating/RateAnalytics.h"
#include "foundation/rating/RatePrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"

namespace {

int RemoteInt(const char* key) {
  const std::int64_t value = QuorvaneGamesCloudRemoteConfig::GetValue(key).LongValue();
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void RateController::LoadRCValues() {
  rateIterationLength = RemoteInt("RateIterationLength");
  remindMeLaterIteration = RemoteInt("RemindMeLaterIteration");
  noIteration = RemoteInt("NoIteration");
  numberOfRefuses = RemoteInt("RateNumberOfRefuses");
  useRate = QuorvaneGamesCloudRemoteConfig::GetValue("ShowRate").BooleanValue();
}

void RateController::SetDependecies() {
  iRateAnalytics = std::make_unique<QuorvaneGames::Rate::RateAnalytics>();
  iRatePrefs = std::make_unique<QuorvaneGames::Rate::RatePrefs>();
}

void RateController::ShowRatePopUp() {
  if (openPopUp) openPopUp(kRatePopup);
}

bool RateController::CheckRateCondition() { return GlobalVariables::CPUPlayerScore >= GlobalVariables::userPlayerScore; }

bool RateController::TutorialFinished() { return tutorialFinished && tutorialFinished(); }

bool RateController::CheckForMoreImportantPopUp() {
  const std::string current = currentMenuName ? currentMenuName() : std::string();
  return current == "OpenLootBoxMenu" || current == "SpecialOfferPopUp";
}

engine::Clock::TimePoint RateController::GetTime() { return QuorvaneGames::Packages::QuorvaneGamesTimeManager::CurrentTime(); }
