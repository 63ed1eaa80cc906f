#include "foundation/connection/ConnectionCheckIntegration.h"

#include "foundation/connection/QuorvaneConnectionCheck.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"

namespace Quorvane::ConnectionCheck {

std::function<void(engine::GameObject&)> ConnectionCheckIntegration::showPopUp;
std::function<void(engine::GameObject&)> ConnectionCheckIntegration::hidePopUp;
bool* ConnectionCheckIntegration::globalBackButtonLock = nullptr;
engine::Ref<ConnectionCheckIntegration> ConnectionCheckIntegration::instance;

namespace {
constexpr const char* kShowPopUp = "ShowConnectionErrorPopUp";
const bool registered =
    engine::ProcessState::RegisterReset("ConnectionCheckIntegration", [] { ConnectionCheckIntegration::Reset(); });
}  // namespace

void ConnectionCheckIntegration::Reset() { instance = nullptr; }

ConnectionCheckIntegration* ConnectionCheckIntegration::Instance() { return instance.get(); }

// Listening from creation on: a check that a scene load starts may end before the scene's first frame. The
// pop-up then waits for the frame after, when the scene's menus have started and know it.
void ConnectionCheckIntegration::Awake() {
  instance = this;
  failed_ = QuorvaneConnectionCheck::InternetConnectionResolutionFailed.Subscribe([this] {
    if (started_)
      ShowConnectionErrorPopUp();
    else
      Invoke(kShowPopUp, 0.f, [this] { ShowConnectionErrorPopUp(); });
  });
  succeeded_ = QuorvaneConnectionCheck::InternetConnectionResolutionSuccess.Subscribe([this] { ConnectionResolved(); });
}

void ConnectionCheckIntegration::Start() { started_ = true; }

// A scene that goes while the pop-up holds the key must not leave the key locked for the rest of the run.
void ConnectionCheckIntegration::OnDestroy() {
  EnableBackButton();
  if (instance.get() == this) instance = nullptr;
}

void ConnectionCheckIntegration::CheckConnection() {
  if (QuorvaneConnectionCheck* check = QuorvaneConnectionCheck::Instance())
    check->CheckConnection();
  else
    engine::Debug::LogError("ConnectionCheckIntegration: there is no connectivity check to run");
}

void ConnectionCheckIntegration::ShowConnectionErrorPopUp() {
  if (engine::GameObject* popUp = globalHolder.get()) {
    if (showPopUp)
      showPopUp(*popUp);
    else
      popUp->SetActive(true);
  }
  if (globalBackButtonLock && !*globalBackButtonLock) {
    *globalBackButtonLock = true;
    backButtonDisabled = true;
  }
  LogEventNoInternetPopUpShown();
}

void ConnectionCheckIntegration::EnableBackButton() {
  if (!backButtonDisabled) return;
  backButtonDisabled = false;
  if (globalBackButtonLock) *globalBackButtonLock = false;
}

void ConnectionCheckIntegration::ConnectionResolved() {
  CancelInvoke(kShowPopUp);
  EnableBackButton();
  engine::GameObject* popUp = globalHolder.get();
  if (!popUp || !popUp->activeSelf()) return;
  if (hidePopUp)
    hidePopUp(*popUp);
  else
    popUp->SetActive(false);
}

void ConnectionCheckIntegration::LogEventNoInternetPopUpShown() {
  engine::Debug::LogError("LogEventNoInternetPopUpShown: the analytics event of the no-internet pop-up is not implemented yet");
}

void ConnectionCheckIntegration::LogEventRecconectClicked() {
  engine::Debug::LogError("LogEventRecconectClicked: the analytics event of the reconnect control is not implemented yet");
}

}  // namespace Quorvane::ConnectionCheck
