#pragma once
// The connectivity check as the start-up sees it: a check is asked for, and its end is announced by one of two
// events, never before the next frame. The first component is the instance and survives scene loads.
//
// Until the probes of the configured endpoints exist, every check finds the network available.

#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

namespace Quorvane::ConnectionCheck {

class QuorvaneConnectionCheck : public engine::Behaviour {
 public:
  static engine::Event<> InternetConnectionResolutionSuccess;
  static engine::Event<> InternetConnectionResolutionFailed;

  static QuorvaneConnectionCheck* Instance();

  // The verdict of the latest check.
  bool HasInternet() const { return hasInternet_; }
  bool CheckRunning() const { return running_; }

  // Starts a check unless one runs; its answer comes on a later frame.
  void CheckConnection();

  void Awake() override;
  void OnDestroy() override;

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  static engine::Ref<QuorvaneConnectionCheck> instance;
  bool hasInternet_ = false;
  bool running_ = false;
};

}  // namespace Quorvane::ConnectionCheck
