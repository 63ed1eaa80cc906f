/*
 * Creates the object that carries the notification manager and its helper, and reports the
 * notifications as JSON. BuildNotifications fills the helper's two assets. NotificationsReport
 * reads the platform service, the live manager and the saved preferences separately, so the
 * section can show where the ids in memory and the stored ones differ.
 */
#include "scenes/NotificationsWiring.h"

#include <nlohmann/json.hpp>

#include "foundation/notifications/NotificationHelper.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/engine/text/Culture.h"
#include "platform/services/Services.h"

namespace scenes {

namespace {

constexpr const char* kNotification24h = "Notification24h";
constexpr const char* kNotification72h = "Notification72h";

nlohmann::json Listed(const std::vector<engine::services::Notification>& notifications) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& notification : notifications) {
    // channelID and repeating come out of the notification's options, with "" and false where they
    // are lacking; the invariant culture keeps the format of fireTime independent of the device's
    // language.
    list.push_back({{"id", notification.id},
                    {"fireTime", engine::Culture::FormatDateTime(notification.fireTime, engine::Culture::Invariant)},
                    {"title", notification.title},
                    {"text", notification.text},
                    {"channel", notification.options.value("channelID", "")},
                    {"repeating", notification.options.value("repeating", false)}});
  }
  return list;
}

nlohmann::json NotificationsReport() {
  using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
  nlohmann::json report = nlohmann::json::object();
  // Without current services both keys are left out; an empty array means that the service was
  // there and had nothing to list.
  if (engine::services::Services* services = engine::services::Services::TryCurrent()) {
    report["scheduled"] = Listed(services->notifications().pending());
    report["shown"] = Listed(services->notifications().shown());
  }
  const NotificationManager* manager = NotificationManager::Instance();
  // Null when there is no manager or its tournamentNotifications is unset.
  report["tournamentNotifications"] = manager && manager->tournamentNotifications
                                          ? nlohmann::json(*manager->tournamentNotifications)
                                          : nlohmann::json();
  // Read from the preferences even without a manager; a missing key gives "".
  report["storedTournamentNotifications"] =
      QuorvaneGamesCloudPrefs::GetString(NotificationManager::kTournamentNotificationsKey, "");
  return report;
}

}  // namespace

void BuildNotifications() {
  engine::GameObject* object = engine::GameObject::Create(NotificationManager::kObjectName);
  object->AddComponent<NotificationManager>();
  auto* helper = object->AddComponent<NotificationHelper>();
  helper->notification24h = engine::Assets::Get<NotificationAndroid>(kNotification24h);
  helper->notification72h = engine::Assets::Get<NotificationAndroid>(kNotification72h);
}

void WireNotificationsReport() { engine::ReportSections::Add("notifications", NotificationsReport); }

}  // namespace scenes
