/*
 * Reads the cloud settings from JSON and turns the configured names into paths. The Read helpers
 * share one rule: the target already holds its default, a missing key leaves it silently, and a
 * value of the wrong kind is logged and leaves it too. One bad entry therefore does not affect the
 * others. The path methods work out their answer at each call, so a refused file name is logged
 * each time it is asked for.
 */
#include "platform/cloud/config/CloudConfig.h"

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"

namespace engine::cloud {

namespace {

// The refused value as it goes into the error line.
std::string Shown(const nlohmann::json& value) {
  // With the default handler, dump throws on text that is not valid UTF-8; replacing the bad bytes
  // lets the error still be logged.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ReadText(const nlohmann::json& section, const char* key, std::string& target) {
  auto found = section.find(key);
  if (found == section.end()) return;
  if (found->is_string())
    target = found->get<std::string>();
  else
    Debug::LogError(std::string("cloud settings: \"") + key + "\" is " + Shown(*found) + ", not a text; \"" + target +
                    "\" is used instead");
}

void ReadFrames(const nlohmann::json& section, const char* key, int& target) {
  auto found = section.find(key);
  if (found == section.end()) return;
  // The range is tested as long long before the value is narrowed to int, so a large number cannot
  // wrap into range. 100000 is taken; 100001, -1 and 2.0 are refused, the last because it is
  // stored as a float.
  if (found->is_number_integer() && found->get<long long>() >= 0 && found->get<long long>() <= 100000)
    target = found->get<int>();
  else
    Debug::LogError(std::string("cloud settings: \"") + key + "\" is " + Shown(*found) +
                    ", not a frame count from 0 to 100000; " + std::to_string(target) + " is used instead");
}

void ReadSwitch(const nlohmann::json& section, const char* sectionName, const char* key, bool& target) {
  // ReadFailureSwitches passes its sections on unchecked, so one that is absent or not an object
  // leaves the switch as it was.
  if (!section.is_object()) return;
  auto found = section.find(key);
  if (found == section.end()) return;
  if (found->is_boolean())
    target = found->get<bool>();
  else
    Debug::LogError(std::string(sectionName) + " settings: \"" + key + "\" is " + Shown(*found) +
                    ", not true or false; " + (target ? "true" : "false") + " is used instead");
}

}  // namespace

// Changes an existing config, because these switches come from the auth and remoteConfig sections
// and FromJson does not read them.
void CloudConfig::ReadFailureSwitches(const nlohmann::json& auth, const nlohmann::json& remoteConfig) {
  ReadSwitch(auth, "auth", "failSignIn", failSignIn);
  ReadSwitch(remoteConfig, "remoteConfig", "failFetch", failFetch);
}

CloudConfig CloudConfig::FromJson(const nlohmann::json& section) {
  CloudConfig config;
  // A null section counts as no settings and is not logged, unlike any other value that is not an
  // object.
  if (section.is_null()) return config;
  if (!section.is_object()) {
    Debug::LogError("cloud settings: the section is " + Shown(section) + ", not an object; the defaults are used instead");
    return config;
  }
  ReadText(section, "databaseFile", config.databaseFile);
  ReadText(section, "authFile", config.authFile);
  ReadText(section, "remoteConfigCacheFile", config.remoteConfigCacheFile);
  ReadText(section, "linksFile", config.linksFile);
  ReadText(section, "seedFolder", config.seedFolder);
  ReadText(section, "remoteConfigFile", config.remoteConfigFile);
  ReadText(section, "fileStoreBaseAddress", config.fileStoreBaseAddress);
  ReadSwitch(section, "cloud", "waitForWorkers", config.waitForWorkers);
  ReadSwitch(section, "cloud", "offline", config.offline);
  ReadFrames(section, "databaseLatencyFrames", config.databaseLatencyFrames);
  ReadFrames(section, "signInLatencyFrames", config.signInLatencyFrames);
  ReadFrames(section, "fetchLatencyFrames", config.fetchLatencyFrames);
  ReadFrames(section, "linkLatencyFrames", config.linkLatencyFrames);
  return config;
}

std::filesystem::path CloudConfig::DataFolder() const {
  return dataFolder.empty() ? Application::persistentDataPath() : dataFolder;
}

std::filesystem::path CloudConfig::DataFile(const std::string& name, const char* fallback) const {
  std::filesystem::path file(name);
  // "saves/user.json" has a folder part, so the fallback replaces the whole name. "." and ".."
  // need their own test, as they have no parent path.
  if (name.empty() || file.has_parent_path() || file.is_absolute() || name == "." || name == "..") {
    Debug::LogError("cloud settings: data file \"" + name + "\" must be a plain file name");
    file = fallback;
  }
  return DataFolder() / file;
}

std::filesystem::path CloudConfig::ContentFile(const std::string& relative) const {
  std::filesystem::path file(relative);
  if (file.is_absolute()) return file;  // settings are trusted local configuration
  // A relative name may contain folders here: "seeds/a.json" becomes that path below the content
  // folder.
  return Application::contentPath() / file;
}

}  // namespace engine::cloud
