#include "foundation/logging/QuorvaneGamesLogHandler.h"

#include "foundation/logging/DebugColor.h"
#include "foundation/logging/QuorvaneGamesLogErrorException.h"
#include "platform/engine/runtime/MainThread.h"
#include "platform/services/Services.h"

namespace {
// Set while this thread reports an error line.
thread_local bool reportingOnThisThread = false;
}  // namespace

struct QuorvaneGamesLogHandler::Installed {
  std::shared_ptr<QuorvaneGamesLogHandler> handler;

  void operator()(engine::LogType logType, const std::string& message) const {
    if (logType == engine::LogType::Exception) {
      handler->LogException(message, nullptr);
    } else {
      handler->LogFormat(logType, nullptr, message);
    }
  }
};

std::shared_ptr<QuorvaneGamesLogHandler> QuorvaneGamesLogHandler::Install() {
  auto handler = std::make_shared<QuorvaneGamesLogHandler>(Token{});
  // Lines that arrive before the previous handler is known wait for it.
  std::lock_guard lock(handler->mutex_);
  handler->defaultLogHandler =
      std::make_shared<const engine::LogHandler>(engine::Debug::SetLogHandler(Installed{handler}));
  return handler;
}

void QuorvaneGamesLogHandler::Uninstall() {
  reporting_ = false;
  // The engine log has no way to read its handler without replacing it: take it out, and put back whichever
  // handler belongs there.
  engine::LogHandler current = engine::Debug::SetLogHandler({});
  const Installed* installed = current.target<Installed>();
  if (installed && installed->handler.get() == this) {
    engine::LogHandler previous;
    {
      std::lock_guard lock(mutex_);
      if (defaultLogHandler) previous = *defaultLogHandler;
    }
    engine::Debug::SetLogHandler(std::move(previous));
  } else {
    engine::Debug::SetLogHandler(std::move(current));
  }
}

void QuorvaneGamesLogHandler::LogFormat(engine::LogType logType, const engine::Object* /*context*/,
                                        const std::string& message) {
  if (logType != engine::LogType::Error || !reporting_ || reportingOnThisThread) {
    PassOn(logType, message);
    return;
  }
  if (engine::MainThread::IsMainThread()) {
    Report(message);
    return;
  }
  // The services belong to the main thread.
  engine::MainThread::Post([self = shared_from_this(), message] {
    if (self->reporting_) {
      self->Report(message);
    } else {
      self->PassOn(engine::LogType::Error, message);
    }
  });
}

void QuorvaneGamesLogHandler::LogException(const std::string& exception, const engine::Object* /*context*/) {
  PassOn(engine::LogType::Exception, exception);
}

void QuorvaneGamesLogHandler::Report(const std::string& message) {
  struct Guard {
    Guard() { reportingOnThisThread = true; }
    ~Guard() { reportingOnThisThread = false; }
  } guard;
  auto* services = engine::services::Services::TryCurrent();
  if (!services) {
    // Nothing to report to: the line stays an error line.
    PassOn(engine::LogType::Error, message);
    return;
  }
  const QuorvaneGamesLogErrorException exception(message);
  services->crashReports().RecordException(exception.Message());
  DebugColor::Log(std::string(kLoggedToCrashReporting) + exception.Message(), DebugColor::Colors::olive);
}

void QuorvaneGamesLogHandler::PassOn(engine::LogType logType, const std::string& message) const {
  std::shared_ptr<const engine::LogHandler> next;  // shared, not copied: passing a line on allocates nothing
  {
    std::lock_guard lock(mutex_);
    next = defaultLogHandler;
  }
  if (next && *next) (*next)(logType, message);
}
