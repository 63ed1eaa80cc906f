#pragma once
// In-app update stand-in: update information from the installed and available version codes in the settings,
// a started update that reports download progress over a few frames, and completion of a flexible update.
// An update already under way (availability 3 with its install status) can be set in the settings.
// Nothing is downloaded or installed. Answers arrive on the main thread on later frames.

#include <functional>
#include <string>

#include "platform/services/Deferred.h"
#include "platform/services/telemetry/Journal.h"
#include "platform/services/ServiceSettings.h"

namespace engine::services {

// The values the store's update interface uses.
enum class UpdateAvailability { Unknown = 0, UpdateNotAvailable = 1, UpdateAvailable = 2, DeveloperTriggeredUpdateInProgress = 3 };
enum class InstallStatus {
  Unknown = 0, Pending = 1, Downloading = 2, Downloaded = 3, Installing = 4, Installed = 5, Failed = 6, Canceled = 7
};
const char* UpdateAvailabilityName(UpdateAvailability availability);
const char* InstallStatusName(InstallStatus status);

struct UpdateInfo {
  bool succeeded = false;
  int errorCode = 0;
  UpdateAvailability availability = UpdateAvailability::Unknown;
  InstallStatus installStatus = InstallStatus::Unknown;
  int availableVersionCode = 0;
  int stalenessDays = 0;
};

class InAppUpdate {
 public:
  InAppUpdate(Journal& journal, UpdateSettings settings);

  // The version code of the installed game, as the package manager would tell it.
  int installedVersionCode() const { return settings_.installedVersionCode; }

  void GetUpdateInfo(std::function<void(const UpdateInfo&)> done);
  // Progress from 0 to 1 over a few frames, then done (error empty on success).
  void StartUpdate(bool immediate, std::function<void(float progress)> onProgress,
                   std::function<void(bool succeeded, const std::string& error)> onDone);
  void CompleteUpdate(std::function<void(bool succeeded, const std::string& error)> done);

  UpdateSettings& script() { return settings_; }

 private:
  void Progress(float progress, std::function<void(float)> onProgress,
                std::function<void(bool, const std::string&)> onDone, std::string error);

  Journal& journal_;
  UpdateSettings settings_;
  Deferred deferred_;
};

}  // namespace engine::services
