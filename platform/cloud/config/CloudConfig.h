#pragma once
// Settings of the cloud stand-ins, read from the "cloud" section of the settings.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine::cloud {

struct CloudConfig {
  // Files in the data folder (plain names; anything with a folder part is refused).
  std::string databaseFile = "cloud-documents.sqlite";
  std::string authFile = "cloud-user.json";
  std::string remoteConfigCacheFile = "cloud-remote-config.json";
  std::string linksFile = "cloud-links.json";
  // Content the local servers serve: seed documents and remote values (relative to the content folder).
  std::string seedFolder = "cloud";
  std::string remoteConfigFile = "remote-config.json";
  // Where packages are downloaded from; empty means the built packages next to the content folder.
  std::string fileStoreBaseAddress;
  // Extra frames before a result reaches the main thread.
  int databaseLatencyFrames = 0;
  int signInLatencyFrames = 0;
  int fetchLatencyFrames = 0;
  int linkLatencyFrames = 0;
  // Each call waits for its worker job, so results arrive on an exact frame (headless runs, tests). The work
  // still runs on the worker thread and the answer still comes through the frame loop.
  bool waitForWorkers = false;
  // Failure switches, so a run can show each failure path: the database and the remote-configuration server
  // cannot be reached (reads fall back to the device cache, writes fail, fetches fail unless fresh in the
  // cache, new sign-ins fail); every anonymous sign-in fails; every remote-values fetch fails.
  bool offline = false;     // cloud.offline
  bool failSignIn = false;  // auth.failSignIn
  bool failFetch = false;   // remoteConfig.failFetch
  // Data folder override (empty: engine::Application::persistentDataPath()).
  std::filesystem::path dataFolder;

  // Reads the section; missing keys keep their defaults, keys of the wrong type are logged and skipped.
  static CloudConfig FromJson(const nlohmann::json& section);
  // Reads the switches of the "auth" section (failSignIn) and the "remoteConfig" section (failFetch).
  void ReadFailureSwitches(const nlohmann::json& auth, const nlohmann::json& remoteConfig);

  std::filesystem::path DataFolder() const;
  // A data-folder file; a name with a folder part falls back to the given default name.
  std::filesystem::path DataFile(const std::string& name, const char* fallback) const;
  std::filesystem::path ContentFile(const std::string& relative) const;
};

}  // namespace engine::cloud
