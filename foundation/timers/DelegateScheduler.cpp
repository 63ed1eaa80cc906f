/*
 * Starts a waiting routine on the given host, which then makes the call.
 */
#include "foundation/timers/DelegateScheduler.h"

#include <utility>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"

namespace {
const bool registered =
    engine::ProcessState::RegisterReset("DelegateScheduler", [] { DelegateScheduler::behaviour.reset(); });
}  // namespace

void DelegateScheduler::Schedule(engine::Behaviour* host, float delay, Delegate callback) {
  // Stored before the null test, so a failed call also replaces the previous host.
  behaviour = host;
  if (!host) {
    engine::Debug::LogError("DelegateScheduler: no host component to run the delayed call on; it is dropped.");
    return;
  }
  host->StartCoroutine(DoTask(delay, std::move(callback)));
}

// Both parameters are taken by value because the routine outlives Schedule; references would
// dangle after the wait.
engine::Routine DelegateScheduler::DoTask(float delay, Delegate callback) {
  co_await engine::WaitForSeconds{static_cast<double>(delay)};
  if (callback) callback();
}
