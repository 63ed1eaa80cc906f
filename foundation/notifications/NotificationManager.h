#pragma once
// Schedules and cancels the game's local notifications through the notification plugin, one call each: an
// asset with an optional delay (-1: the asset's own) and text (empty: the asset's own), under the asset's id or
// a given one. Tournament reminders take the ids from 150 on, listed and stored in "global" as
// "tournamentNotifications" (the ids joined by "#"); the list stored by an earlier run is read back at start,
// so that its reminders are cancelled with this run's.
//
//   NotificationManager::Instance()->SetNotification(chestReady, 3600, "Your chest is open!");
//   NotificationManager::Instance()->CancelNotification(chestReady);
//
// One per process: the first copy is the instance, kept across scene loads on the object named
// "NotificationManager", where the plugin sends its two callbacks (a tap and an action button). A later copy
// removes its own object. Plugin failures are logged and the game goes on without the notification.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/notifications/NotificationAndroid.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

class NotificationManager : public engine::Behaviour {
 public:
  static constexpr int baseTournamentID = 150;
  static constexpr const char* kObjectName = "NotificationManager";
  static constexpr const char* kDocument = "global";
  static constexpr const char* kTournamentNotificationsKey = "tournamentNotifications";

  static NotificationManager* Instance();

  // The tournament reminders' ids; absent until the first one of the run, or the stored list read at start.
  std::optional<std::vector<int>> tournamentNotifications;
  std::vector<engine::Ref<Notification>> listOfNotifications;

  void SetNotification(const Notification* notification, std::int64_t delay = -1, const std::string& content = "");
  void SetNotificationWithID(const Notification* notification, int id, std::int64_t delay = -1,
                             const std::string& content = "");
  void CancelNotification(const Notification* notification);
  void CancelNotificationWithID(int id);
  void SetTournamentNotification(const Notification* notification, std::int64_t delay);
  void CancelTournamentNotifications();
  // Every asset of listOfNotifications with that name.
  void CancelNotification(const std::string& name);
  void CancelAllNotifications();
  // Schedules every asset of listOfNotifications, 30, 40, 50 ... seconds from now.
  void SetTestNotification();

  // The plugin's callbacks: a tap ("object#function#parameter" of the tap action) and an action button's id.
  // Both only write to the log.
  void ActionReturnedSuccesfully(const std::string& text);
  void CustomActionCallBack(const std::string& actionId);

  // The stored tournament ids; a part that is not one is skipped with an error line.
  static std::vector<int> ReadTournamentNotificationIds();

  // The plugin's 36 arguments for the asset under that id, delay and text (-1 and empty: the asset's own).
  static nlohmann::json PluginArguments(const NotificationAndroid& notification, int id, std::int64_t delay,
                                        const std::string& content);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StoreTournamentNotifications() const;

  inline static engine::Ref<NotificationManager> instance;
};
