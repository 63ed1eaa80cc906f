/*
 * Holds the user id and report messages behind a mutex, and passes each change of id and each new
 * report on to the journal.
 */
#include "platform/services/telemetry/CrashReports.h"

namespace engine::services {

CrashReports::CrashReports(Journal& journal) : journal_(journal) {}

void CrashReports::SetUserId(const std::string& id) {
  {
    std::lock_guard lock(mutex_);
    userId_ = id;
  }
  // Called after the lock is released, because the journal may log an error, and a log handler
  // that reports back here would otherwise wait on a mutex its own thread holds.
  journal_.Record("crash", "SetUserId", {{"id", id}});
}

void CrashReports::RecordException(const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    reports_.push_back(message);
  }
  journal_.Record("crash", "RecordException", {{"message", message}});
}

std::string CrashReports::userId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

// Returns a copy, which stays valid while other threads add reports.
std::vector<std::string> CrashReports::reports() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

void CrashReports::ClearRecords() {
  std::lock_guard lock(mutex_);
  reports_.clear();
}

}  // namespace engine::services
