#pragma once
// The two reminders of a player who leaves the game: scheduled when the app goes to the background, each with
// its own delay and text, and cancelled by their ids when it comes back, so a player who returns in time never
// sees them.

#include "foundation/notifications/Notification.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

class NotificationHelper : public engine::Behaviour {
 public:
  engine::Ref<Notification> notification24h;
  engine::Ref<Notification> notification72h;

 protected:
  void OnApplicationPause(bool paused) override;
};
