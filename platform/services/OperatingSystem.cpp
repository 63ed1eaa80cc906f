#include "platform/services/OperatingSystem.h"

#include <charconv>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"

namespace engine::services {

OperatingSystem::OperatingSystem(Journal& journal, OsSettings settings)
    : journal_(journal), settings_(std::move(settings)) {}

int OperatingSystem::buildLevel() const {
  const std::string& text = settings_.buildLevel;
  int level = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (error != std::errc() || end != text.data() + text.size()) {
    Debug::LogError("The OS build level \"" + text + "\" is not a whole number");
    return 0;
  }
  return level;
}

void OperatingSystem::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  journal_.Record("os", "OpenUrl", {{"url", url}});
}

void OperatingSystem::Quit() {
  journal_.Record("os", "Quit");
  Application::Quit();
}

void OperatingSystem::KeepScreenAwake() { SetSleepTimeout(Screen::NeverSleep); }

void OperatingSystem::SetSleepTimeout(int timeout) {
  Screen::setSleepTimeout(timeout);
  journal_.Record("os", "SetSleepTimeout", {{"timeout", timeout}});
}

}  // namespace engine::services
