/*
 * Answers build level queries from the settings and records the URL, quit and sleep-timeout
 * requests in the journal under "os"; quitting and the timeout are also passed on to the engine.
 */
#include "platform/services/OperatingSystem.h"

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/engine/text/Strings.h"

namespace engine::services {

OperatingSystem::OperatingSystem(Journal& journal, OsSettings settings)
    : journal_(journal), settings_(std::move(settings)) {}

// Parsed afresh on every call, so a change made through script() counts at once and a bad text
// logs an error each time.
int OperatingSystem::buildLevel() const {
  const std::string& text = settings_.buildLevel;
  const std::optional<int> level = Strings::ParseInt(text);
  if (!level) {
    Debug::LogError("The OS build level \"" + text + "\" is not a whole number");
    return 0;
  }
  return *level;
}

void OperatingSystem::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  journal_.Record("os", "OpenUrl", {{"url", url}});
}

void OperatingSystem::Quit() {
  // Recorded before the application is asked to quit, so the entry comes first.
  journal_.Record("os", "Quit");
  Application::Quit();
}

void OperatingSystem::KeepScreenAwake() { SetSleepTimeout(Screen::NeverSleep); }

void OperatingSystem::SetSleepTimeout(int timeout) {
  Screen::setSleepTimeout(timeout);
  journal_.Record("os", "SetSleepTimeout", {{"timeout", timeout}});
}

}  // namespace engine::services
