#pragma once
// Local notification stand-in: notifications scheduled and cancelled by integer id (a later schedule with the
// same id replaces the earlier one), kept in the data folder across runs. Nothing is shown on this machine:
// a notification whose fire time has come by engine::Clock::UtcNow() is written to the log and dropped,
// at start and at the end of every frame.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/time/Clock.h"
#include "platform/engine/Event.h"
#include "platform/services/telemetry/Journal.h"

namespace engine::services {

struct Notification {
  int id = 0;
  std::string title;
  std::string text;
  Clock::TimePoint fireTime;
  nlohmann::json options = nlohmann::json::object();  // what else the caller passed (icons, sound, actions ...)
};

class LocalNotifications {
 public:
  static constexpr const char* kStateFile = "notifications.json";

  // Reads what earlier runs scheduled and logs the ones that are due. When an engine is running, due
  // notifications are checked again at the end of every frame.
  LocalNotifications(Journal& journal, std::filesystem::path stateFile = {});

  void Schedule(Notification notification);
  void ScheduleIn(int id, const std::string& title, const std::string& text, double delaySeconds,
                  nlohmann::json options = nlohmann::json::object());
  void Cancel(int id);
  void CancelAll();

  std::vector<Notification> pending() const { return pending_; }
  std::optional<Notification> Find(int id) const;

  // Logs and drops every notification that is due, raising delivered for each; answers how many.
  int DeliverDue();

  // A notification that came due (the driver can treat it as tapped).
  Event<const Notification&> delivered;

 private:
  void Save() const;

  Journal& journal_;
  std::filesystem::path stateFile_;
  std::vector<Notification> pending_;  // in fire-time order, then scheduling order
  Subscription frameEnded_;
};

}  // namespace engine::services
