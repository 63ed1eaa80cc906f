#pragma once
// Runs a callback once after a delay in game time, as a routine on a component the caller names:
//
//   DelegateScheduler::Schedule(this, 4.f, [this] { ShowRewards(); });
//
// The wait is in scaled time, so a paused game (time scale 0) holds the call back. Only stopping the host's
// routines, deactivating its object or destroying it cancels the call.

#include <functional>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"

class DelegateScheduler {
 public:
  using Delegate = std::function<void()>;

  DelegateScheduler() = delete;

  // The host of the last Schedule call.
  inline static engine::Ref<engine::Behaviour> behaviour;

  static void Schedule(engine::Behaviour* host, float delay, Delegate callback);

 private:
  static engine::Routine DoTask(float delay, Delegate callback);
};
