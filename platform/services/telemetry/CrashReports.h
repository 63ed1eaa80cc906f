#pragma once
// Crash-report stand-in: the user id and non-fatal reports. Safe from any thread (error lines of worker
// threads become reports).

#include <mutex>
#include <string>
#include <vector>

#include "platform/services/telemetry/Journal.h"

namespace engine::services {

class CrashReports {
 public:
  explicit CrashReports(Journal& journal);

  void SetUserId(const std::string& id);
  // A non-fatal report carrying the message.
  void RecordException(const std::string& message);

  std::string userId() const;
  std::vector<std::string> reports() const;
  void ClearRecords();

 private:
  Journal& journal_;
  mutable std::mutex mutex_;
  std::string userId_;
  std::vector<std::string> reports_;
};

}  // namespace engine::services
