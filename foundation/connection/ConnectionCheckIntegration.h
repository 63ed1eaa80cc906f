#pragma once
// The no-internet pop-up of a scene: a failed connectivity check shows it and locks the back key; the next
// successful check unlocks the key (when this component locked it) and hides the pop-up. Its reconnect
// control runs the check again. The latest component created is the instance.
//
// The menus live above the foundation, so the scenes fill in the links: how the pop-up is shown and hidden
// (unset: its object is shown and hidden) and where the back stack's global lock is (unset: none is taken).
// A lock that was already set by someone else is left to its owner.
//
// Scene set-up: globalHolder (the pop-up).

#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"

namespace Quorvane::ConnectionCheck {

class ConnectionCheckIntegration : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> globalHolder;
  // This component has locked the back key.
  bool backButtonDisabled = false;

  static std::function<void(engine::GameObject&)> showPopUp;
  static std::function<void(engine::GameObject&)> hidePopUp;
  static bool* globalBackButtonLock;

  static ConnectionCheckIntegration* Instance();

  // Runs the check of the connectivity check's instance again (the reconnect control).
  void CheckConnection();
  void ShowConnectionErrorPopUp();
  // Lifts the lock this component took.
  void EnableBackButton();
  void LogEventNoInternetPopUpShown();
  void LogEventRecconectClicked();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  void ConnectionResolved();

  static engine::Ref<ConnectionCheckIntegration> instance;
  bool started_ = false;
  engine::Subscription failed_;
  engine::Subscription succeeded_;
};

}  // namespace Quorvane::ConnectionCheck
