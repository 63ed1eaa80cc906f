#include "foundation/connection/QuorvaneConnectionCheck.h"

#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"

namespace Quorvane::ConnectionCheck {

engine::Event<> QuorvaneConnectionCheck::InternetConnectionResolutionSuccess;
engine::Event<> QuorvaneConnectionCheck::InternetConnectionResolutionFailed;
engine::Ref<QuorvaneConnectionCheck> QuorvaneConnectionCheck::instance;

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("QuorvaneConnectionCheck", [] { QuorvaneConnectionCheck::Reset(); });
}  // namespace

void QuorvaneConnectionCheck::Reset() {
  instance = nullptr;
  InternetConnectionResolutionSuccess.Clear();
  InternetConnectionResolutionFailed.Clear();
}

QuorvaneConnectionCheck* QuorvaneConnectionCheck::Instance() { return engine::FindCachedObjectOfType(instance); }

// The first check is the instance for the whole run; a later one neither replaces it nor goes away.
void QuorvaneConnectionCheck::Awake() {
  if (instance) return;
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void QuorvaneConnectionCheck::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void QuorvaneConnectionCheck::CheckConnection() {
  if (running_) return;
  running_ = true;
  // No endpoint is probed yet: the network is found available, on the next frame as a probe would answer.
  Invoke("ConnectionCheckAnswered", 0.f, [this] {
    running_ = false;
    hasInternet_ = true;
    InternetConnectionResolutionSuccess.Raise();
  });
}

}  // namespace Quorvane::ConnectionCheck
