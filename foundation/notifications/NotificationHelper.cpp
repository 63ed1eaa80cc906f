/*
 * Schedules both reminders when the app pauses and cancels them when it resumes, through the
 * shared NotificationManager; without a manager it only logs a warning.
 */
#include "foundation/notifications/NotificationHelper.h"

#include "foundation/notifications/NotificationManager.h"
#include "platform/engine/runtime/Debug.h"

void NotificationHelper::OnApplicationPause(bool paused) {
  NotificationManager* manager = NotificationManager::Instance();
  if (!manager) {
    engine::Debug::LogWarning("NotificationHelper: there is no NotificationManager");
    return;
  }
  // An unset reminder is skipped and the other is still handled.
  for (const auto& reminder : {notification24h, notification72h}) {
    if (!reminder) continue;
    if (paused)
      manager->SetNotification(reminder.get(), -1, "");
    else
      manager->CancelNotification(reminder.get());
  }
}
