#pragma once
// OS calls: the system description and build level (settings), opening a web address (recorded only, nothing
// is ever launched), quitting, and keeping the screen awake.

#include <string>
#include <vector>

#include "platform/services/telemetry/Journal.h"
#include "platform/services/ServiceSettings.h"

namespace engine::services {

class OperatingSystem {
 public:
  OperatingSystem(Journal& journal, OsSettings settings);

  // "Linux / API-34 (headless)": the build level follows "API-".
  const std::string& description() const { return settings_.description; }
  const std::string& buildLevelText() const { return settings_.buildLevel; }
  // The build level as a number; 0 when the setting is not a whole number.
  int buildLevel() const;

  void OpenUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // Asks the application to quit (engine::Application::Quit).
  void Quit();

  void KeepScreenAwake();
  void SetSleepTimeout(int timeout);

  OsSettings& script() { return settings_; }

 private:
  Journal& journal_;
  OsSettings settings_;
  std::vector<std::string> openedUrls_;
};

}  // namespace engine::services
