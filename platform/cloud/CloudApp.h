#pragma once
// The cloud client's readiness check: it checks (and, where it can, fixes) what the client needs on the device.
// The check runs on a worker thread and answers on the main thread in a later frame. The embedded client is
// always ready unless a test scripts another status.

#include <functional>

namespace engine::cloud {

enum class DependencyStatus { Available, Disabled, Invalid, Missing, PermissionDenied, UpdateRequired, Updating, Other };

// "available", "disabled", ...
const char* DependencyStatusName(DependencyStatus status);

class CloudApp {
 public:
  using Callback = std::function<void(DependencyStatus)>;

  static void CheckDependencies(Callback done);

  // Test controls.
  static void ScriptStatus(DependencyStatus status);
  static void SetLatencyFrames(int frames);
  static int checks();
  // Drops pending answers and the scripted status (registered with engine::ProcessState).
  static void Reset();
};

}  // namespace engine::cloud
