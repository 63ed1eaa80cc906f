#pragma once
// The local notifications of the run: the manager and the two reminders of a player who leaves, on one object
// kept across scene loads (built with the intro scene), and the report's "notifications" section: what is
// scheduled and shown, and the tournament reminders' ids as listed and as stored.

namespace scenes {

void BuildNotifications();
void WireNotificationsReport();

}  // namespace scenes
