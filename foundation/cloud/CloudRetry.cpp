/*
 * Runs a failed step again after a growing delay or when connectivity returns, whichever comes
 * first. Failed arms both triggers, and Attempt disarms both before it calls the step, so one
 * failure leads to one new try. The step has to report back through Failed for a further try to be
 * scheduled.
 */
#include "foundation/cloud/CloudRetry.h"

#include <algorithm>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/runtime/ProcessState.h"

engine::Event<> CloudRetry::ConnectivityRestored;

namespace {

const bool registered = engine::ProcessState::RegisterReset("CloudRetry", [] { CloudRetry::ConnectivityRestored.Clear(); });

}  // namespace

CloudRetry::CloudRetry(engine::Behaviour& host, std::string name, std::function<void()> attempt)
    : host_(host), name_(std::move(name)), attempt_(std::move(attempt)) {
  (void)registered;
}

void CloudRetry::Failed() {
  host_.CancelInvoke(name_);
  waiting_ = true;
  host_.Invoke(name_, static_cast<float>(delay_), [this] { Attempt(); });
  // Doubled after use: the waits are 5, 10, 20, 40, 80, 160 and then 300 s, because 320 is capped.
  delay_ = std::min(delay_ * 2, kMaxDelaySeconds);
  if (!connectivity_) connectivity_ = ConnectivityRestored.Subscribe([this] { Attempt(); });
}

void CloudRetry::Succeeded() {
  host_.CancelInvoke(name_);
  connectivity_.Reset();
  waiting_ = false;
  delay_ = kFirstDelaySeconds;
}

void CloudRetry::Attempt() {
  if (!waiting_) return;
  host_.CancelInvoke(name_);
  connectivity_.Reset();
  waiting_ = false;
  ++attempts_;
  attempt_();
}
