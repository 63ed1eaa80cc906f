/*
 * Answers readiness checks with a scripted status that travels to a worker thread and back to the
 * main thread after a set number of frames. One process-wide state holds the script, the latency,
 * the worker and a token that pending answers depend on. Reset replaces that token and returns
 * everything else to its defaults.
 */
#include "platform/cloud/CloudApp.h"

#include <memory>
#include <mutex>

#include "platform/cloud/Delivery.h"
#include "platform/cloud/WorkerThread.h"
#include "platform/engine/runtime/ProcessState.h"

namespace engine::cloud {

namespace {

struct State {
  DependencyStatus scripted = DependencyStatus::Available;
  int latencyFrames = 0;
  int checks = 0;
  Delivery::Token token = Delivery::MakeToken();
  std::unique_ptr<WorkerThread> worker;
};

State& TheState() {
  static State state;
  return state;
}

const bool registered = ProcessState::RegisterReset("engine::cloud::CloudApp", [] { CloudApp::Reset(); });

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "available";
    case DependencyStatus::Disabled: return "disabled";
    case DependencyStatus::Invalid: return "invalid";
    case DependencyStatus::Missing: return "missing";
    case DependencyStatus::PermissionDenied: return "permission denied";
    case DependencyStatus::UpdateRequired: return "update required";
    case DependencyStatus::Updating: return "updating";
    case DependencyStatus::Other: return "other";
  }
  return "?";
}

void CloudApp::CheckDependencies(Callback done) {
  auto& state = TheState();
  ++state.checks;
  // The worker is created by the first check, and again by the first one after a Reset.
  if (!state.worker) state.worker = std::make_unique<WorkerThread>("cloud readiness");
  // Status and latency are copied on the calling thread, so a later ScriptStatus affects only
  // later checks and the worker does not touch the shared state.
  const DependencyStatus status = state.scripted;
  const int frames = state.latencyFrames;
  state.worker->RunAndWait([status, frames, done = std::move(done), owner = std::weak_ptr<int>(state.token)]() mutable {
    auto token = owner.lock();
    if (!token) return;
    Delivery::Post(token, frames, [status, done = std::move(done)] {
      if (done) done(status);
    });
  });
}

void CloudApp::ScriptStatus(DependencyStatus status) { TheState().scripted = status; }

void CloudApp::SetLatencyFrames(int frames) { TheState().latencyFrames = frames < 0 ? 0 : frames; }

int CloudApp::checks() { return TheState().checks; }

void CloudApp::Reset() {
  (void)registered;
  auto& state = TheState();
  // Renewing the token before stopping the worker makes a job that has not yet locked the old one
  // return without posting.
  state.token = Delivery::MakeToken();
  if (state.worker) state.worker->Stop();
  state.worker.reset();
  state.scripted = DependencyStatus::Available;
  state.latencyFrames = 0;
  state.checks = 0;
}

}  // namespace engine::cloud
