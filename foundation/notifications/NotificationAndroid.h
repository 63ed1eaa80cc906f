#pragma once
// The Android form of a notification, the only one the notification manager schedules: its channel, default
// delay, whether it repeats, its title and text, and how it looks and sounds.

#include <cstdint>
#include <string>

#include "foundation/notifications/Notification.h"
#include "foundation/notifications/NotificationAndroidSettings.h"

class NotificationAndroid : public Notification {
 public:
  std::string channelID = "Default";
  std::int64_t timeInSeconds = 0;
  bool repeating = false;
  std::string title;
  std::string content;
  NotificationAndroidSettings settings;

  void Load(const nlohmann::json& data) override;
};
