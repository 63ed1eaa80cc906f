/*
 * Holds the process's one crash-report log handler in a static shared pointer. Start installs it
 * when there is none, and Reset removes it so that a later Start can install a new one. The user
 * id goes straight to the crash-report service, independent of the handler.
 */
#include "foundation/logging/QuorvaneGamesCrashReporting.h"

#include "foundation/logging/QuorvaneGamesLogHandler.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/services/Services.h"

std::shared_ptr<QuorvaneGamesLogHandler> QuorvaneGamesCrashReporting::handler_;

namespace {
const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesCrashReporting", [] {
  QuorvaneGamesCrashReporting::Reset();
});
}  // namespace

void QuorvaneGamesCrashReporting::Reset() {
  // Uninstall must come before the release: the function in the engine log shares ownership, so
  // dropping this pointer alone would leave the handler installed and reporting.
  if (handler_) handler_->Uninstall();
  handler_.reset();
}

QuorvaneGamesLogHandler* QuorvaneGamesCrashReporting::installedHandler() { return handler_.get(); }

void QuorvaneGamesCrashReporting::Start() {
  // A second handler would report every error line twice.
  if (!handler_) handler_ = QuorvaneGamesLogHandler::Install();
}

void QuorvaneGamesCrashReporting::SetCrashReportingUserID(const std::string& id) {
  // Without running services the id is dropped, not kept for later.
  if (auto* services = engine::services::Services::TryCurrent()) services->crashReports().SetUserId(id);
}

void QuorvaneGamesCrashReporting::Test() {
  engine::Debug::LogError("Logujem error sa drugim TargetSite-om i source-om");
}
