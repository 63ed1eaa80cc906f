/*
 * Passes notification assets to the plugin and keeps the list of tournament ids in step with its
 * stored copy. Scheduling runs from SetNotification or SetTournamentNotification into
 * SetNotificationWithID, which builds the positional arguments with PluginArguments; cancelling
 * ends in CancelNotificationWithID. Both look the plugin up for each call and take an empty reply
 * as success. Awake has to run first, since it sets the instance and restores the stored ids,
 * whose number decides the next id handed out.
 */
#include "foundation/notifications/NotificationManager.h"

#include <algorithm>
#include <string_view>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"
#include "platform/render/ColorUtility.h"
#include "platform/render/Texture2D.h"
#include "platform/services/Services.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

constexpr const char* kPluginError = "Error Contacting Android!";

// A missing picture becomes an empty text, so the arguments after it keep their places.
std::string NameOf(const std::shared_ptr<engine::Texture2D>& texture) { return texture ? texture->name() : ""; }

// Adds two arguments in either case, the label and the id as text, so that an unused button still
// fills its places. A button without a label loses its id as well, whatever number was authored.
void AddButton(nlohmann::json& arguments, const NotificationCustomAction& action) {
  arguments.push_back(action.empty() ? "" : action.actionBtnText);
  arguments.push_back(action.empty() ? "" : std::to_string(action.IDOfAction));
}

// The plugin's failure (its message, then the plugin line); the game goes on without the call.
void PluginFailed(const std::string& message) {
  engine::Debug::Log(message);
  engine::Debug::Log(kPluginError);
}

// Null when there are no services at the moment; callers turn that into a failure message instead
// of a call.
engine::services::LocalNotifications* Plugin() {
  engine::services::Services* services = engine::services::Services::TryCurrent();
  return services ? &services->notifications() : nullptr;
}

}  // namespace

// Null until a copy has run Awake, and again once that copy is destroyed, so callers have to check
// it.
NotificationManager* NotificationManager::Instance() { return instance.get(); }

void NotificationManager::Awake() {
  // A later copy leaves before it touches the instance, the object's name, the messages or the
  // stored ids.
  if (NotificationManager* survivor = instance.get(); survivor && survivor != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  gameObject()->setName(kObjectName);
  // Ties the message names to the methods that handle them. The names are plain texts, so renaming
  // a method does not change what it is reached by.
  DeclareMessage("ActionReturnedSuccesfully", &NotificationManager::ActionReturnedSuccesfully);
  DeclareMessage("CustomActionCallBack", &NotificationManager::CustomActionCallBack);
  // Reminders scheduled by an earlier run are cancelled with this run's.
  if (std::vector<int> stored = ReadTournamentNotificationIds(); !stored.empty())
    tournamentNotifications = std::move(stored);
}

// A surplus copy destroyed by Awake also comes through here; the comparison keeps it from clearing
// the surviving instance.
void NotificationManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// The result is a list without field names, so the order of the values is the contract with the
// plugin: inserting or moving one shifts the meaning of those behind it. Only a delay of exactly
// -1 selects the asset's own; 0 is passed on as 0. The duration is sent as 0 unless hasDuration is
// set, even when a timeDuration was authored.
nlohmann::json NotificationManager::PluginArguments(const NotificationAndroid& notification, int id, std::int64_t delay,
                                                    const std::string& content) {
  const NotificationAndroidSettings& settings = notification.settings;
  const NotificationClickedAction& tap = notification.clickedAction;
  // The braces make a JSON array, because the elements are not all pairs that start with a text;
  // such pairs would make an object.
  nlohmann::json arguments = {
      id,
      notification.channelID,
      delay == -1 ? notification.timeInSeconds : delay,
      notification.repeating,
      static_cast<int>(settings.importance),
      static_cast<int>(settings.visibility),
      notification.title,
      content.empty() ? notification.content : content,
      settings.expandable,
      static_cast<int>(settings.expandableType),
      settings.bigTextContent,
      NameOf(settings.bigPicture),
      NameOf(settings.largeIcon),
      NameOf(settings.smallIcon),
      settings.hasBackgroundImage,
      NameOf(settings.notificationBackground),
      engine::ColorUtility::ToHtmlStringRGB(settings.titleTextColor),
      engine::ColorUtility::ToHtmlStringRGB(settings.contentTextColor),
      settings.autoCancel,
      settings.usesLedIndicatior,
      engine::ColorUtility::ToHtmlStringRGB(settings.ledIndicatorColor),
      settings.vibrate,
      settings.hasSound,
      static_cast<int>(settings.sound),
      settings.usesCustomSound,
      settings.soundResource,
      settings.hasDuration ? settings.timeDuration : std::int64_t{0},
      tap.scriptAttachedOnSceneObject,
      tap.functionName,
      tap.parameter,
  };
  // The list above holds 30 values; the three buttons add two each, which gives the 36 the plugin
  // takes.
  AddButton(arguments, notification.customAction1);
  AddButton(arguments, notification.customAction2);
  AddButton(arguments, notification.customAction3);
  return arguments;
}

void NotificationManager::SetNotification(const Notification* notification, std::int64_t delay,
                                          const std::string& content) {
  // Tested here because the log line and the id below read the asset.
  if (!notification) {
    engine::Debug::LogError("NotificationManager: SetNotification without a notification");
    return;
  }
  engine::Debug::Log("SetTestNotification android " + notification->name);
  SetNotificationWithID(notification, notification->ID, delay, content);
}

void NotificationManager::SetNotificationWithID(const Notification* notification, int id, std::int64_t delay,
                                                const std::string& content) {
  // The cast gives null both for a null pointer and for an asset of another type, so one branch
  // covers the two; the message then shows "none" or the asset's name.
  const auto* android = dynamic_cast<const NotificationAndroid*>(notification);
  if (!android) {
    engine::Debug::LogError("NotificationManager: only Android notifications can be scheduled (" +
                            (notification ? notification->name : std::string("none")) + ")");
    return;
  }
  engine::services::LocalNotifications* plugin = Plugin();
  // The asset keeps its own ID: the id passed in goes only into the arguments. That lets one asset
  // be scheduled several times under different tournament ids.
  const std::string failure = plugin ? plugin->SetNotification(PluginArguments(*android, id, delay, content))
                                     : std::string("There is no notification plugin");
  if (!failure.empty()) PluginFailed(failure);
}

// Ignores null quietly, which CancelAllNotifications relies on for unset list entries. It cancels
// under the asset's own ID, so a reminder scheduled under another id has to be cancelled by that
// id.
void NotificationManager::CancelNotification(const Notification* notification) {
  if (notification) CancelNotificationWithID(notification->ID);
}

void NotificationManager::CancelNotificationWithID(int id) {
  engine::services::LocalNotifications* plugin = Plugin();
  const std::string failure = plugin ? plugin->CancelNotification(id) : std::string("There is no notification plugin");
  if (!failure.empty()) PluginFailed(failure);
}

void NotificationManager::SetTournamentNotification(const Notification* notification, std::int64_t delay) {
  if (!tournamentNotifications) tournamentNotifications.emplace();
  // The next id follows from the length of the list: with 150 and 151 listed, 150 + 2 gives 152.
  const int id = baseTournamentID + static_cast<int>(tournamentNotifications->size());
  tournamentNotifications->push_back(id);
  // Stored before the plugin is called, so an id is on record for a later cancel whatever the
  // plugin answers.
  StoreTournamentNotifications();
  SetNotificationWithID(notification, id, delay, "");
}

// Without a list there is nothing to cancel and the stored text is left alone. Otherwise the list
// is dropped before storing, so that an empty text is written and the next reminder starts again
// at 150.
void NotificationManager::CancelTournamentNotifications() {
  if (!tournamentNotifications) return;
  for (int id : *tournamentNotifications) CancelNotificationWithID(id);
  tournamentNotifications.reset();
  StoreTournamentNotifications();
}

void NotificationManager::CancelNotification(const std::string& name) {
  // Compares the asset's authored name field, not its file name, and goes on after a match, so
  // assets that share a name are all cancelled.
  for (const auto& notification : listOfNotifications)
    if (notification && notification->name == name) CancelNotification(notification.get());
}

// Works through the assets' own ids; tournament reminders are left to
// CancelTournamentNotifications.
void NotificationManager::CancelAllNotifications() {
  for (const auto& notification : listOfNotifications) CancelNotification(notification.get());
}

void NotificationManager::SetTestNotification() {
  engine::Debug::Log("SetTestNotification");
  std::int64_t delay = 30;
  for (const auto& notification : listOfNotifications) {
    SetNotification(notification.get(), delay, "");
    // The step is added for an unset entry too, so with the second of three missing the third is
    // still asked for at 50 seconds.
    delay += 10;
  }
}

void NotificationManager::ActionReturnedSuccesfully(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Splits at the first two separators only, so the parameter may contain "#" itself:
  // "Menu#Open#a#b" gives "Menu", "Open" and "a#b", logged as "Menu Open a#b". A text with fewer
  // separators gives fewer parts.
  while (parts.size() < 2) {
    const std::size_t separator = text.find('#', start);
    if (separator == std::string::npos) break;
    parts.push_back(text.substr(start, separator - start));
    start = separator + 1;
  }
  parts.push_back(text.substr(start));
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
  engine::Debug::Log(" IT WORKS!!!!!");
  engine::Debug::Log(text);
  engine::Debug::Log(joined);
}

void NotificationManager::CustomActionCallBack(const std::string& actionId) {
  engine::Debug::Log("CustomActionCallBack " + actionId);
}

std::vector<int> NotificationManager::ReadTournamentNotificationIds() {
  std::vector<int> ids;
  const std::string stored = Prefs::GetString(kTournamentNotificationsKey, "");
  if (stored.empty()) return ids;
  std::size_t start = 0;
  while (start <= stored.size()) {
    // The last part has no separator after it, so its end is clamped to the end of the text. For
    // "150#151" the parts end at 3 and 7, and start becomes 8, past the size of 7, which ends the
    // loop.
    const std::size_t separator = std::min(stored.find('#', start), stored.size());
    const std::optional<int> id = engine::Strings::ParseInt(std::string_view(stored).substr(start, separator - start));
    // Only tournament ids: a stored list from elsewhere must not cancel the game's other notifications.
    if (id && *id >= baseTournamentID)
      ids.push_back(*id);
    else
      engine::Debug::LogError("Error parsing Tournament Notification ids");
    start = separator + 1;
  }
  return ids;
}

// Writes the whole list each time, for example "150#151"; an absent list is written as an empty
// text, which reads back as no ids.
void NotificationManager::StoreTournamentNotifications() const {
  std::string joined;
  if (tournamentNotifications)
    for (int id : *tournamentNotifications) joined += (joined.empty() ? "" : "#") + std::to_string(id);
  Prefs::SetString(kDocument, kTournamentNotificationsKey, joined);
}
