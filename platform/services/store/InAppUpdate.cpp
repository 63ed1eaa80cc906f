/*
 * Plays a store's update flow from settings alone: the update on offer, a download that climbs to
 * the end, and the completion step. Each request is journalled at once; its answer goes through
 * deferred_ and is journalled again just before the callback runs. StartUpdate decides the outcome
 * up front and hands it to Progress, which re-posts itself until done. No step here changes
 * settings_, so the flow moves on only when a caller edits them through script().
 */
#include "platform/services/store/InAppUpdate.h"

#include <iterator>

namespace engine::services {

// The table order must follow the enum's numeric values. The unsigned index lets one comparison
// catch both ends: 4 is past the table and -1 turns into a huge number, so both give "Unknown".
const char* UpdateAvailabilityName(UpdateAvailability availability) {
  static constexpr const char* kNames[] = {"Unknown", "UpdateNotAvailable", "UpdateAvailable",
                                           "DeveloperTriggeredUpdateInProgress"};
  const auto index = static_cast<std::size_t>(availability);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

const char* InstallStatusName(InstallStatus status) {
  static constexpr const char* kNames[] = {"Unknown",    "Pending",   "Downloading", "Downloaded",
                                           "Installing", "Installed", "Failed",      "Canceled"};
  const auto index = static_cast<std::size_t>(status);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

InAppUpdate::InAppUpdate(Journal& journal, UpdateSettings settings) : journal_(journal), settings_(std::move(settings)) {}

void InAppUpdate::GetUpdateInfo(std::function<void(const UpdateInfo&)> done) {
  journal_.Record("update", "GetUpdateInfo");
  // The answer is fixed here, so editing the settings before delivery does not alter it. On
  // failure the fields other than errorCode keep their defaults.
  UpdateInfo info;
  info.errorCode = settings_.infoErrorCode;
  info.succeeded = settings_.infoErrorCode == 0;
  if (info.succeeded) {
    info.availableVersionCode = settings_.availableVersionCode;
    if (settings_.updateInProgress) {
      info.availability = UpdateAvailability::DeveloperTriggeredUpdateInProgress;
      info.installStatus = static_cast<InstallStatus>(settings_.installStatus);
    } else {
      // Equal codes mean no update: with 12 installed, 12 available gives UpdateNotAvailable and
      // 13 gives UpdateAvailable.
      info.availability = settings_.availableVersionCode > settings_.installedVersionCode
                              ? UpdateAvailability::UpdateAvailable
                              : UpdateAvailability::UpdateNotAvailable;
      info.installStatus = InstallStatus::Unknown;
    }
    info.stalenessDays = settings_.stalenessDays;
  }
  deferred_.Post([this, info, done = std::move(done)] {
    journal_.Record("update", "UpdateInfoAnswered",
                    {{"succeeded", info.succeeded},
                     {"errorCode", info.errorCode},
                     {"availability", static_cast<int>(info.availability)},
                     {"installStatus", static_cast<int>(info.installStatus)},
                     {"availableVersionCode", info.availableVersionCode},
                     {"stalenessDays", info.stalenessDays}});
    if (done) done(info);
  });
}

// Each step is its own posted task that queues the next. From 0, onProgress sees 0, 0.25, 0.5,
// 0.75 and 1, and onDone follows in the same task as the 1. A non-empty error ends the run in the
// first task without calling onProgress.
void InAppUpdate::Progress(float progress, std::function<void(float)> onProgress,
                           std::function<void(bool, const std::string&)> onDone, std::string error) {
  deferred_.Post([this, progress, onProgress = std::move(onProgress), onDone = std::move(onDone),
                  error = std::move(error)]() mutable {
    const bool fails = !error.empty();
    if (!fails && onProgress) onProgress(progress);
    if (fails || progress >= 1.f) {
      journal_.Record("update", "UpdateFinished", {{"succeeded", !fails}, {"error", error}});
      if (onDone) onDone(!fails, error);
      return;
    }
    Progress(progress + 0.25f, std::move(onProgress), std::move(onDone), std::move(error));
  });
}

void InAppUpdate::StartUpdate(bool immediate, std::function<void(float)> onProgress,
                              std::function<void(bool, const std::string&)> onDone) {
  journal_.Record("update", "StartUpdate", {{"immediate", immediate}});
  std::string error = settings_.startError;
  // A scripted startError takes precedence over the version check.
  if (error.empty() && settings_.availableVersionCode <= settings_.installedVersionCode) error = "UpdateNotAvailable";
  Progress(error.empty() ? 0.f : 1.f, std::move(onProgress), std::move(onDone), std::move(error));
}

// The outcome depends on completeError alone, copied now so that the queued answer keeps it.
void InAppUpdate::CompleteUpdate(std::function<void(bool, const std::string&)> done) {
  journal_.Record("update", "CompleteUpdate");
  const std::string error = settings_.completeError;
  deferred_.Post([this, error, done = std::move(done)] {
    journal_.Record("update", "UpdateCompleted", {{"succeeded", error.empty()}, {"error", error}});
    if (done) done(error.empty(), error);
  });
}

}  // namespace engine::services
