#pragma once
// The engine log handler that turns every error line into a non-fatal crash report. Installing it keeps the
// handler that was installed before in defaultLogHandler; every other line (info, warning, exception) is passed
// on to that one unchanged. An error line is not passed on as an error: it is reported and then written as an
// olive info line, kLoggedToCrashReporting followed by the message. (With no crash-report service running, the
// error line is passed on as it is.)
//
// Error lines of other threads are reported on the main thread at the start of the next frame. An error line
// written while an error line of the same thread is being reported (by the crash-report service itself) is
// passed on unchanged, so that reporting can never recurse.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/runtime/Debug.h"

namespace engine {
class Object;
}

class QuorvaneGamesLogHandler : public std::enable_shared_from_this<QuorvaneGamesLogHandler> {
 public:
  static constexpr const char* kLoggedToCrashReporting = "Greška je upisana u izveštaje o padovima: ";

  // Creates a handler and installs it as the engine log's handler.
  static std::shared_ptr<QuorvaneGamesLogHandler> Install();

 private:
  struct Token {};

 public:
  explicit QuorvaneGamesLogHandler(Token) {}

  // Puts defaultLogHandler back when this handler is still the engine log's handler, and stops reporting in
  // any case (a handler that another one chained behind only passes lines on from then on).
  void Uninstall();

  // One formatted line of the given type.
  void LogFormat(engine::LogType logType, const engine::Object* context, const std::string& message);
  // An exception line; passed on.
  void LogException(const std::string& exception, const engine::Object* context);

  bool reporting() const { return reporting_; }

  // The handler that was installed before this one (guarded: lines arrive from every thread).
  std::shared_ptr<const engine::LogHandler> defaultLogHandler;

 private:
  struct Installed;  // the function installed in the engine log; keeps its handler alive

  void Report(const std::string& message);
  void PassOn(engine::LogType logType, const std::string& message) const;

  std::atomic<bool> reporting_{true};
  mutable std::mutex mutex_;  // guards defaultLogHandler
};
