/*
 * Keeps pending and shown notifications in two lists that survive a restart through a JSON state
 * file. Schedule adds to the pending list, DeliverDue moves what is due to the shown list, and Tap
 * or PressAction send the player's answer to a named game object. DeliverDue runs in the
 * constructor and then whenever the current engine raises frameEnded. The pending list is kept in
 * order of fire time, and changes to either list are followed by Save. SetNotification and
 * CancelNotification wrap the same operations for callers that expect an error text, empty on
 * success.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/text/JsonFile.h"

namespace engine::services {

namespace {
constexpr const char* kService = "notifications";
// Fire times beyond this many seconds from the epoch are not kept (nor delays that would reach them).
constexpr double kLatestSeconds = 1e11;

// The plugin's arguments after the id, with the kind each must be: i int, l 64-bit, b bool, t text.
constexpr const char* kArgumentKinds = "itlbiittbittttbtttbbtbbibtlttttttttt";
// The position ties each name to its letter in kArgumentKinds. SetNotification also uses the names
// as option keys, and DeliverDue, Tap, PressAction and Answer look up "delay", "repeating",
// "tapObject", "autoCancel" and others by those texts, so a renamed entry must be renamed there
// too.
constexpr const char* kArgumentNames[] = {
    "id", "channelID", "delay", "repeating", "importance", "visibility", "title", "content", "expandable",
    "expandableType", "bigTextContent", "bigPicture", "largeIcon", "smallIcon", "hasBackgroundImage",
    "notificationBackground", "titleTextColor", "contentTextColor", "autoCancel", "usesLedIndicator",
    "ledIndicatorColor", "vibrate", "hasSound", "sound", "usesCustomSound", "soundResource", "duration",
    "tapObject", "tapFunction", "tapParameter", "action1Text", "action1Id", "action2Text", "action2Id",
    "action3Text", "action3Id"};
// SetNotification walks both tables with one index up to kPluginArguments, so a table of another
// length must not compile.
static_assert(std::char_traits<char>::length(kArgumentKinds) == LocalNotifications::kPluginArguments);
static_assert(std::size(kArgumentNames) == LocalNotifications::kPluginArguments);

// The int kind also checks the 32-bit range, so a later get<int>() does not narrow: 2147483648
// fails as 'i' but passes as 'l'. A number written as 1.0 is a float in JSON and fails both.
bool OfKind(const nlohmann::json& value, char kind) {
  switch (kind) {
    case 'i':
      return value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
    case 'l':
      return value.is_number_integer();
    case 'b':
      return value.is_boolean();
    default:
      return value.is_string();
  }
}

const char* KindName(char kind) {
  switch (kind) {
    case 'i':
      return "an int";
    case 'l':
      return "a long";
    case 'b':
      return "a boolean";
    default:
      return "a string";
  }
}

// A missing key or a value that is not text gives an empty string instead of a throw.
std::string Text(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The shape ReadList reads back; the journal entry of Schedule uses it as well.
nlohmann::json ToJson(const Notification& notification) {
  return {{"id", notification.id},
          {"title", notification.title},
          {"text", notification.text},
          {"fireTime", Clock::ToUnixSeconds(notification.fireTime)},
          {"options", notification.options}};
}

// The notifications of a list in the state file; unreadable ones are skipped with an error line.
std::vector<Notification> ReadList(const nlohmann::json& state, const char* key, const std::filesystem::path& file) {
  std::vector<Notification> read;
  auto list = state.find(key);
  if (list == state.end() || !list->is_array()) return read;
  for (const auto& item : *list) {
    // The order of the tests matters: value() throws on anything but an object, and
    // item["fireTime"] on a constant object needs the key to exist. The negated comparison also
    // turns away NaN.
    if (!item.is_object() || !OfKind(item.value("id", nlohmann::json()), 'i') ||
        !item.value("fireTime", nlohmann::json()).is_number() ||
        !(std::abs(item["fireTime"].get<double>()) < kLatestSeconds)) {
      Debug::LogError("An unreadable notification in " + file.string() + " is skipped");
      continue;
    }
    Notification notification;
    notification.id = item["id"].get<int>();
    notification.title = Text(item, "title");
    notification.text = Text(item, "text");
    notification.fireTime = Clock::FromUnixSeconds(item["fireTime"].get<double>());
    if (item.contains("options") && item["options"].is_object()) notification.options = item["options"];
    read.push_back(std::move(notification));
  }
  return read;
}
}  // namespace

// The saved lists are loaded before DeliverDue, so notifications that came due while the game was
// not running are delivered at once. Without a current engine nothing is subscribed, and later
// deliveries need a direct call to DeliverDue.
LocalNotifications::LocalNotifications(Journal& journal, std::filesystem::path stateFile, NotificationSettings settings)
    : journal_(journal),
      stateFile_(stateFile.empty() ? Application::persistentDataPath() / kStateFile : std::move(stateFile)),
      settings_(std::move(settings)) {
  if (auto state = JsonFile::Read(stateFile_); state && state->is_object()) {
    pending_ = ReadList(*state, "pending", stateFile_);
    shown_ = ReadList(*state, "shown", stateFile_);
  }
  DeliverDue();
  if (auto* engine = Engine::TryCurrent()) frameEnded_ = engine->frameEnded.Subscribe([this] { DeliverDue(); });
}

// A pending notification with the same id is replaced; one already shown stays until the new one
// is delivered.
void LocalNotifications::Schedule(Notification notification) {
  journal_.Record(kService, "Schedule", ToJson(notification));
  std::erase_if(pending_, [&](const Notification& held) { return held.id == notification.id; });
  // Finds the place after all equal times, so notifications due at the same moment are delivered
  // in the order they were scheduled. DeliverDue looks only at the front and depends on this
  // order.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), notification.fireTime,
                             [](Clock::TimePoint time, const Notification& held) { return time < held.fireTime; });
  pending_.insert(at, std::move(notification));
  Save();
}

// Turns the delay into a fixed UTC time, which is what the state file keeps across restarts.
// Options that are not an object become an empty one.
void LocalNotifications::ScheduleIn(int id, const std::string& title, const std::string& text, double delaySeconds,
                                    nlohmann::json options) {
  Notification notification{id, title, text,
                            Clock::FromUnixSeconds(Clock::ToUnixSeconds(Clock::UtcNow()) + delaySeconds),
                            options.is_object() ? std::move(options) : nlohmann::json::object()};
  Schedule(std::move(notification));
}

// The two counts are added rather than joined with ||, so the shown list is searched even when a
// pending one was removed. An unknown id is journalled but causes no write.
void LocalNotifications::Cancel(int id) {
  journal_.Record(kService, "Cancel", {{"id", id}});
  const auto same = [&](const Notification& held) { return held.id == id; };
  // A cancel also takes a shown notification of that id away.
  if (std::erase_if(pending_, same) + std::erase_if(shown_, same) > 0) Save();
}

void LocalNotifications::CancelAll() {
  journal_.Record(kService, "CancelAll");
  pending_.clear();
  shown_.clear();
  Save();
}

// Checks the count, then each kind, then the delay, and only then the configured error. Arguments
// that fail a check return a text without a journal entry, while the configured error is
// journalled.
std::string LocalNotifications::SetNotification(const nlohmann::json& arguments) {
  if (!arguments.is_array() || arguments.size() != kPluginArguments) {
    const std::string count = arguments.is_array() ? std::to_string(arguments.size()) : "no list of";
    return "SetNotification takes " + std::to_string(kPluginArguments) + " arguments, not " + count;
  }
  for (std::size_t i = 0; i < kPluginArguments; ++i) {
    if (!OfKind(arguments[i], kArgumentKinds[i]))
      return "SetNotification: argument " + std::to_string(i) + " (" + kArgumentNames[i] + ") is not " +
             KindName(kArgumentKinds[i]);
  }
  const double delay = static_cast<double>(arguments[2].get<std::int64_t>());
  // The resulting time is checked, not the delay alone, against the same bound ReadList uses, so
  // an accepted notification is not skipped when loaded. A negative delay within the bound is
  // allowed and is due at the next DeliverDue.
  if (std::abs(Clock::ToUnixSeconds(Clock::UtcNow()) + delay) >= kLatestSeconds)
    return "SetNotification: the delay of " + arguments[2].dump() + " seconds is out of range";
  if (!settings_.scheduleError.empty()) {
    journal_.Record(kService, "SetNotificationFailed", {{"id", arguments[0]}, {"error", settings_.scheduleError}});
    return settings_.scheduleError;
  }
  // Arguments 0, 6 and 7 are the id, title and content, which have fields of their own. The rest
  // go into the options, delay included, since a repeating notification needs it again.
  nlohmann::json options = nlohmann::json::object();
  for (std::size_t i = 0; i < kPluginArguments; ++i)
    if (i != 0 && i != 6 && i != 7) options[kArgumentNames[i]] = arguments[i];
  ScheduleIn(arguments[0].get<int>(), arguments[6].get<std::string>(), arguments[7].get<std::string>(), delay,
             std::move(options));
  return {};
}

// With a configured error both lists stay as they are, and only the failure is journalled.
std::string LocalNotifications::CancelNotification(int id) {
  if (!settings_.cancelError.empty()) {
    journal_.Record(kService, "CancelFailed", {{"id", id}, {"error", settings_.cancelError}});
    return settings_.cancelError;
  }
  Cancel(id);
  return {};
}

// Searches the pending list only; a notification that has been delivered is not found unless it
// repeats.
std::optional<Notification> LocalNotifications::Find(int id) const {
  for (const auto& notification : pending_)
    if (notification.id == id) return notification;
  return std::nullopt;
}

// Works in three steps: take the due ones off the front, update and save both lists, then announce
// them. Returns how many were delivered.
int LocalNotifications::DeliverDue() {
  const auto now = Clock::UtcNow();
  std::vector<Notification> due;
  while (!pending_.empty() && pending_.front().fireTime <= now) {
    due.push_back(std::move(pending_.front()));
    pending_.erase(pending_.begin());
  }
  if (due.empty()) return 0;
  for (const auto& notification : due) {
    // The shown list holds one entry per id, so a repeat replaces its earlier showing and moves to
    // the end.
    std::erase_if(shown_, [&](const Notification& held) { return held.id == notification.id; });
    shown_.push_back(notification);
    // A repeating one comes again a delay after the last time it was due (once, however long the game was away).
    const auto delay = notification.options.value("delay", nlohmann::json());
    if (notification.options.value("repeating", false) && delay.is_number() && delay.get<double>() > 0) {
      Notification next = notification;
      // Counts the whole delays passed since the due time. With a delay of 60, due at 1000 and now
      // 1150, missed is 2 and the next time is 1000 + 3 * 60 = 1180. The added 1 puts it after now
      // even when the division comes out even.
      const double missed = std::floor((Clock::ToUnixSeconds(now) - Clock::ToUnixSeconds(next.fireTime)) /
                                       delay.get<double>());
      next.fireTime = Clock::FromUnixSeconds(Clock::ToUnixSeconds(next.fireTime) + (missed + 1) * delay.get<double>());
      auto at = std::upper_bound(pending_.begin(), pending_.end(), next.fireTime,
                                 [](Clock::TimePoint time, const Notification& held) { return time < held.fireTime; });
      pending_.insert(at, std::move(next));
    }
  }
  // Saved before anyone is told, so handlers of delivered see finished lists. They may schedule or
  // cancel, because the loop below walks the separate due list.
  Save();
  for (const auto& notification : due) {
    journal_.Record(kService, "Delivered", {{"id", notification.id}});
    Debug::Log("Notification " + std::to_string(notification.id) + ": " + notification.title + " - " +
               notification.text);
    delivered.Raise(notification);
  }
  return static_cast<int>(due.size());
}

// Only a shown notification can be tapped. The three texts are joined by '#', and missing ones
// leave their place empty, so without any of them the argument is "##".
bool LocalNotifications::Tap(int id) {
  auto shown = std::find_if(shown_.begin(), shown_.end(), [&](const Notification& held) { return held.id == id; });
  if (shown == shown_.end()) return false;
  const nlohmann::json& options = shown->options;
  const std::string action = Text(options, "tapObject") + "#" + Text(options, "tapFunction") + "#" +
                             Text(options, "tapParameter");
  Answer(shown, "Tap", "ActionReturnedSuccesfully", action);
  return true;
}

// Buttons count from 1: button 2 reads "action2Text" and "action2Id". A button with neither text
// counts as absent and answers false.
bool LocalNotifications::PressAction(int id, int button) {
  auto shown = std::find_if(shown_.begin(), shown_.end(), [&](const Notification& held) { return held.id == id; });
  if (shown == shown_.end() || button < 1 || button > kActionButtons) return false;
  const std::string prefix = "action" + std::to_string(button);
  const std::string text = Text(shown->options, (prefix + "Text").c_str());
  const std::string actionId = Text(shown->options, (prefix + "Id").c_str());
  if (text.empty() && actionId.empty()) return false;
  Answer(shown, "PressAction", "CustomActionCallBack", actionId);
  return true;
}

// The iterator must point into shown_ and is not used after the erase. The argument is a string of
// the caller's own, so it outlives the notification it was built from.
void LocalNotifications::Answer(std::vector<Notification>::iterator shown, const char* call, const std::string& message,
                                const std::string& argument) {
  journal_.Record(kService, call, {{"id", shown->id}, {"argument", argument}});
  // A notification without the option is taken away when answered. This is saved before the
  // message goes out, so the receiver finds the list already updated.
  if (shown->options.value("autoCancel", true)) {
    shown_.erase(shown);
    Save();
  }
  // The receiver is looked up by name on each answer. When there is none, the caller still returns
  // true and only a warning tells of it.
  GameObject* receiver = GameObject::Find(settings_.callbackObject);
  if (!receiver) {
    Debug::LogWarning("Notifications: no object named '" + settings_.callbackObject + "' hears " + message);
    return;
  }
  receiver->SendMessage(message, argument);
}

// Writes both lists in full each time, in their current order, which ReadList keeps when loading.
void LocalNotifications::Save() const {
  const auto list = [](const std::vector<Notification>& notifications) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& notification : notifications) items.push_back(ToJson(notification));
    return items;
  };
  JsonFile::Write(stateFile_, {{"pending", list(pending_)}, {"shown", list(shown_)}});
}

}  // namespace engine::services
