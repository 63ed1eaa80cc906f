#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/text/JsonFile.h"

namespace engine::services {

namespace {
constexpr const char* kService = "notifications";
}

LocalNotifications::LocalNotifications(Journal& journal, std::filesystem::path stateFile)
    : journal_(journal),
      stateFile_(stateFile.empty() ? Application::persistentDataPath() / kStateFile : std::move(stateFile)) {
  if (auto state = JsonFile::Read(stateFile_); state && state->is_object()) {
    auto list = state->find("pending");
    if (list != state->end() && list->is_array()) {
      for (const auto& item : *list) {
        if (!item.is_object() || !item.value("id", nlohmann::json()).is_number_integer() ||
            !item.value("fireTime", nlohmann::json()).is_number() ||
            !(std::abs(item["fireTime"].get<double>()) < 1e11)) {
          Debug::LogError("An unreadable notification in " + stateFile_.string() + " is skipped");
          continue;
        }
        Notification notification;
        notification.id = item["id"].get<int>();
        notification.title = item.value("title", nlohmann::json()).is_string() ? item["title"].get<std::string>() : "";
        notification.text = item.value("text", nlohmann::json()).is_string() ? item["text"].get<std::string>() : "";
        notification.fireTime = Clock::FromUnixSeconds(item["fireTime"].get<double>());
        if (item.contains("options") && item["options"].is_object()) notification.options = item["options"];
        pending_.push_back(std::move(notification));
      }
    }
  }
  DeliverDue();
  if (auto* engine = Engine::TryCurrent()) frameEnded_ = engine->frameEnded.Subscribe([this] { DeliverDue(); });
}

void LocalNotifications::Schedule(Notification notification) {
  journal_.Record(kService, "Schedule",
                  {{"id", notification.id},
                   {"title", notification.title},
                   {"text", notification.text},
                   {"fireTime", Clock::ToUnixSeconds(notification.fireTime)},
                   {"options", notification.options}});
  std::erase_if(pending_, [&](const Notification& held) { return held.id == notification.id; });
  auto at = std::upper_bound(pending_.begin(), pending_.end(), notification.fireTime,
                             [](Clock::TimePoint time, const Notification& held) { return time < held.fireTime; });
  pending_.insert(at, std::move(notification));
  Save();
}

void LocalNotifications::ScheduleIn(int id, const std::string& title, const std::string& text, double delaySeconds,
                                    nlohmann::json options) {
  Notification notification{id, title, text,
                            Clock::FromUnixSeconds(Clock::ToUnixSeconds(Clock::UtcNow()) + delaySeconds),
                            options.is_object() ? std::move(options) : nlohmann::json::object()};
  Schedule(std::move(notification));
}

void LocalNotifications::Cancel(int id) {
  journal_.Record(kService, "Cancel", {{"id", id}});
  if (std::erase_if(pending_, [&](const Notification& held) { return held.id == id; }) > 0) Save();
}

void LocalNotifications::CancelAll() {
  journal_.Record(kService, "CancelAll");
  pending_.clear();
  Save();
}

std::optional<Notification> LocalNotifications::Find(int id) const {
  for (const auto& notification : pending_)
    if (notification.id == id) return notification;
  return std::nullopt;
}

int LocalNotifications::DeliverDue() {
  const auto now = Clock::UtcNow();
  std::vector<Notification> due;
  while (!pending_.empty() && pending_.front().fireTime <= now) {
    due.push_back(std::move(pending_.front()));
    pending_.erase(pending_.begin());
  }
  if (due.empty()) return 0;
  Save();
  for (const auto& notification : due) {
    journal_.Record(kService, "Delivered", {{"id", notification.id}});
    Debug::Log("Notification " + std::to_string(notification.id) + ": " + notification.title + " - " +
               notification.text);
    delivered.Raise(notification);
  }
  return static_cast<int>(due.size());
}

void LocalNotifications::Save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& notification : pending_)
    list.push_back({{"id", notification.id},
                    {"title", notification.title},
                    {"text", notification.text},
                    {"fireTime", Clock::ToUnixSeconds(notification.fireTime)},
                    {"options", notification.options}});
  JsonFile::Write(stateFile_, {{"pending", list}});
}

}  // namespace engine::services
