#include "foundation/rating/RateControllerAbstract.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"
#include "platform/services/Services.h"

namespace QuorvaneGames::Rate {

namespace {

const bool registered =
    engine::ProcessState::RegisterReset("RateControllerAbstract", [] { RateControllerAbstract::Reset(); });

const char* Flag(bool value) { return value ? "True" : "False"; }

engine::services::Services* RunningServices() { return engine::services::Services::TryCurrent(); }

}  // namespace

int RateControllerAbstract::rateStep = 2;
int RateControllerAbstract::numberOfRefuses = 2;
int RateControllerAbstract::rateIterationLength = 3;
bool RateControllerAbstract::useRate = false;
int RateControllerAbstract::remindMeLaterIteration = 2;
int RateControllerAbstract::noIteration = 4;
bool RateControllerAbstract::rated = false;
bool RateControllerAbstract::dontRate = false;
bool RateControllerAbstract::rateClicked = false;
bool RateControllerAbstract::IsInitialized = false;
int RateControllerAbstract::rateCounter = 0;
int RateControllerAbstract::refuseNumber = 0;
int RateControllerAbstract::rateCondition = 1;
int RateControllerAbstract::laterNumber = 0;
std::string RateControllerAbstract::rateURL;

void RateControllerAbstract::Reset() {
  (void)registered;
  rateStep = 2;
  numberOfRefuses = 2;
  rateIterationLength = 3;
  useRate = false;
  remindMeLaterIteration = 2;
  noIteration = 4;
  rated = false;
  dontRate = false;
  rateClicked = false;
  IsInitialized = false;
  rateCounter = 0;
  refuseNumber = 0;
  rateCondition = 1;
  laterNumber = 0;
  rateURL.clear();
}

void RateControllerAbstract::Start() { StartCoroutine(StartRoutine()); }

engine::Routine RateControllerAbstract::StartRoutine() {
  co_await engine::WaitForSeconds{1.0};
  LoadRCValues();
  if (!useRate || !TutorialFinished()) co_return;
  SetDependecies();
  Initialize();
  CheckAndShowRate();
  Save();
}

void RateControllerAbstract::EnsureDependencies() {
  if (!iRatePrefs || !iRateAnalytics) SetDependecies();
  if (!IsInitialized) Initialize();
}

void RateControllerAbstract::Save() {
  if (iRatePrefs) iRatePrefs->Save();
}

void RateControllerAbstract::Initialize() {
  if (!iRatePrefs) SetDependecies();
  rateURL = storeWebAddress + "/store/apps/details?id=" + packageName;
  rateCounter = iRatePrefs->GetInt("rateCounter", 0);
  refuseNumber = iRatePrefs->GetInt("refuseNumber", 0);
  rateCondition = iRatePrefs->GetInt("rateCondition", 1);
  dontRate = iRatePrefs->GetInt("dontRate", 0) == 1;
  rated = iRatePrefs->GetInt("rated", 0) == 1;
  laterNumber = iRatePrefs->GetInt("laterNumber", 0);
  IsInitialized = true;
}

void RateControllerAbstract::CheckAndShowRate() {
  EnsureDependencies();
  if (!TutorialFinished() || rated || dontRate || CheckRateCondition()) return;
  ++rateCounter;
  iRatePrefs->SetInt("rateCounter", rateCounter);
  // A counter past the period (the remote values changed, say) is due as well, or the prompt would never
  // come again.
  const std::int64_t due = static_cast<std::int64_t>(rateIterationLength) * rateCondition;
  if (due <= 0 || rateCounter < due) return;
  if (CheckForMoreImportantPopUp()) {
    --rateCounter;
    iRatePrefs->SetInt("rateCounter", rateCounter);
    return;
  }
  ShowRate();
}

void RateControllerAbstract::ShowRate() {
  engine::Debug::Log("ShowRate");
  rateCounter = 0;
  iRatePrefs->SetInt("rateCounter", rateCounter);
  iRateAnalytics->RateShownAnalytics(laterNumber, refuseNumber);
  ShowRatePopUp();
}

void RateControllerAbstract::Click(RateEnum choice) {
  EnsureDependencies();
  switch (choice) {
    case RateEnum::Rate:
      RateMethod();
      iRateAnalytics->RateClicked(laterNumber, refuseNumber);
      Save();
      break;
    case RateEnum::Later:
      LaterClick();
      break;
    case RateEnum::No:
      NoClick();
      break;
  }
}

void RateControllerAbstract::LaterClick() {
  ++laterNumber;
  rateCounter = 0;
  rateCondition = remindMeLaterIteration;
  iRatePrefs->SetInt("rateCondition", rateCondition);
  iRatePrefs->SetInt("rateCounter", rateCounter);
  iRatePrefs->SetInt("laterNumber", laterNumber);
  iRateAnalytics->RateLaterClicked(laterNumber, refuseNumber);
  Save();
}

void RateControllerAbstract::NoClick() {
  rateCounter = 0;
  rateCondition = noIteration;
  ++refuseNumber;
  iRatePrefs->SetInt("refuseNumber", refuseNumber);
  iRatePrefs->SetInt("rateCounter", rateCounter);
  iRatePrefs->SetInt("rateCondition", rateCondition);
  if (refuseNumber == numberOfRefuses) {
    dontRate = true;
    iRatePrefs->SetInt("dontRate", 1);
  }
  iRateAnalytics->RateNoClicked(laterNumber, refuseNumber);
  Save();
}

int RateControllerAbstract::GetSDKLevel(const std::string& description) {
  const auto at = description.find("API");
  if (at == std::string::npos) {
    engine::Debug::Log("CHECKING SDK LEVEL " + description);
    engine::Debug::Log("CHECKING SDK LEVEL 0");
    return 0;
  }
  const std::string digits = at + 4 < description.size() ? description.substr(at + 4, 2) : std::string();
  const int level = engine::Strings::ParseInt(digits).value_or(0);
  engine::Debug::Log("CHECKING SDK LEVEL " + digits);
  engine::Debug::Log("CHECKING SDK LEVEL " + std::to_string(level));
  return level;
}

void RateControllerAbstract::OpenStorePage() {
  iRatePrefs->SetInt("rated", 1);
  if (auto* services = RunningServices()) services->os().OpenUrl(rateURL);
}

void RateControllerAbstract::RateMethod() {
  if (rateClicked) return;
  auto* services = RunningServices();
  if (GetSDKLevel(services ? services->os().description() : std::string()) <= skdLimit)
    OpenStorePage();
  else
    StartCoroutine(RequestReviewRoutine(true));
  rateClicked = true;
}

void RateControllerAbstract::PreloadFlow() { StartCoroutine(RequestReviewRoutine(false)); }

engine::Routine RateControllerAbstract::RequestReviewRoutine(bool showAtOnce) {
  auto* services = RunningServices();
  if (!services) {
    engine::Debug::Log("requestFlowOperation null");
    if (showAtOnce) OpenStorePage();
    co_return;
  }
  engine::Debug::Log("INAPP REVIEW start review");
  auto answer = std::make_shared<std::optional<engine::services::ReviewRequest>>();
  services->review().RequestReviewFlow([answer](const engine::services::ReviewRequest& request) { *answer = request; });
  auto answered = [answer] { return answer->has_value(); };
  co_await engine::WaitUntil{answered};
  const engine::services::ReviewRequest& request = **answer;
  if (!request.succeeded) {
    engine::Debug::Log("INAPP REVIEW " + request.error);
    if (showAtOnce) OpenStorePage();
    co_return;
  }
  engine::Debug::Log("INAPP REVIEW  REQUEST RESULT");
  reviewInfo_ = request.hasInfo;
  if (showAtOnce) {
    engine::Routine launch = LaunchReviewRoutine();
    co_await std::move(launch);
  }
}

engine::Routine RateControllerAbstract::LaunchReviewRoutine() {
  co_await engine::NextFrame{};
  auto* services = RunningServices();
  if (!reviewInfo_ || !services) {
    engine::Debug::Log("_playReviewInfo null");
    OpenStorePage();
    co_return;
  }
  struct Launch {
    bool done = false;
    bool succeeded = false;
    std::string error;
  };
  auto launch = std::make_shared<Launch>();
  services->review().LaunchReviewFlow([launch](bool succeeded, const std::string& error) {
    launch->done = true;
    launch->succeeded = succeeded;
    launch->error = error;
  });
  auto launched = [launch] { return launch->done; };
  co_await engine::WaitUntil{launched};
  engine::Debug::Log(std::string("INAPP REVIEW FLAGS:") + (launch->error.empty() ? "NoError" : launch->error));
  engine::Debug::Log(std::string("INAPP REVIEW DONE?") + Flag(launch->done));
  engine::Debug::Log(std::string("INAPP REVIEW SUCCESSFULL?") + Flag(launch->succeeded));
  engine::Debug::Log(std::string("INAPP REVIEW KEEP WAITING?") + Flag(false));
  engine::Debug::Log("INAPP REVIEW LAUNCHFLOW OP PASSED ");
  reviewInfo_ = false;
  if (launch->error.empty()) {
    if (launch->succeeded) iRatePrefs->SetInt("rated", 1);
    co_return;
  }
  engine::Debug::Log("INAPP REVIEW " + launch->error);
  OpenStorePage();
}

}  // namespace QuorvaneGames::Rate
