#pragma once
// Process-wide statics that game code owns register a reset here; tests call ResetAll between cases.
//
//   static bool registered = ProcessState::RegisterReset("BallLauncher", [] { BallLauncher::ballLaunched = false; });

#include <functional>
#include <string>

namespace engine {

class ProcessState {
 public:
  static bool RegisterReset(std::string owner, std::function<void()> reset);
  static void ResetAll();
  static std::size_t registeredCount();
};

}  // namespace engine
