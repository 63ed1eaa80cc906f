#pragma once
// Local notification stand-in: notifications scheduled and cancelled by integer id (a later schedule with the
// same id replaces the earlier one), kept in the data folder across runs. Nothing is drawn on this machine: a
// notification whose fire time has come by engine::Clock::UtcNow() is written to the log and counts as shown
// (a repeating one is scheduled again a delay later), at start and at the end of every frame. A shown
// notification can be tapped, or one of its action buttons pressed: the plugin then calls the callback object
// by name, with "object#function#parameter" of its tap action or the button's id.
//
// The native plugin's own entry is SetNotification with its 36 arguments, in this order: id, channel, delay
// in seconds, repeating, importance, visibility, title, content, expandable, expandable type, big text, big
// picture, large icon, small icon, has background, background, title colour, content colour, auto cancel,
// LED, LED colour, vibrate, has sound, sound, custom sound used, custom sound, duration, the tap action's
// object, function and parameter, and three action buttons as text and id. Failures (those the settings
// script included) are answered as the failure's message.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/time/Clock.h"
#include "platform/engine/Event.h"
#include "platform/services/ServiceSettings.h"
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
  static constexpr std::size_t kPluginArguments = 36;
  static constexpr int kActionButtons = 3;

  // Reads what earlier runs scheduled and logs the ones that are due. When an engine is running, due
  // notifications are checked again at the end of every frame.
  LocalNotifications(Journal& journal, std::filesystem::path stateFile = {}, NotificationSettings settings = {});

  void Schedule(Notification notification);
  void ScheduleIn(int id, const std::string& title, const std::string& text, double delaySeconds,
                  nlohmann::json options = nlohmann::json::object());
  void Cancel(int id);
  void CancelAll();

  // The plugin's two calls: the failure's message, or empty when the call went through.
  std::string SetNotification(const nlohmann::json& arguments);
  std::string CancelNotification(int id);

  std::vector<Notification> pending() const { return pending_; }
  std::vector<Notification> shown() const { return shown_; }
  std::optional<Notification> Find(int id) const;

  // Logs every notification that is due and shows it, raising delivered for each; answers how many.
  int DeliverDue();

  // The player taps a shown notification, or presses its action button 1 to 3; false when no notification
  // of that id is shown or it has no such button. An auto-cancelling notification goes away.
  bool Tap(int id);
  bool PressAction(int id, int button);

  // A notification that came due.
  Event<const Notification&> delivered;

  NotificationSettings& script() { return settings_; }

 private:
  void Save() const;
  // Removes the shown notification when it cancels itself on a tap; then calls the callback object.
  void Answer(std::vector<Notification>::iterator shown, const char* call, const std::string& message,
              const std::string& argument);

  Journal& journal_;
  std::filesystem::path stateFile_;
  NotificationSettings settings_;
  std::vector<Notification> pending_;  // in fire-time order, then scheduling order
  std::vector<Notification> shown_;    // in the order they came due
  Subscription frameEnded_;
};

}  // namespace engine::services
