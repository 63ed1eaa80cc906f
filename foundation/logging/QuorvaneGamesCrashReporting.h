#pragma once
// Crash reporting for the game: once this component has started, every error line of the engine log becomes a
// non-fatal crash report (see QuorvaneGamesLogHandler), for the rest of the process. One handler is installed
// per process however many of these components start.

#include <memory>
#include <string>

#include "platform/engine/objects/Behaviour.h"

class QuorvaneGamesLogHandler;

class QuorvaneGamesCrashReporting : public engine::Behaviour {
 public:
  // The user id attached to crash reports (set at sign-in).
  static void SetCrashReportingUserID(const std::string& id);

  // A test entry: writes one error line.
  void Test();

  // The installed handler, or null before the first start.
  static QuorvaneGamesLogHandler* installedHandler();

  static void Reset();  // takes the handler out again (registered with engine::ProcessState)

 protected:
  void Start() override;

 private:
  static std::shared_ptr<QuorvaneGamesLogHandler> handler_;
};
