#pragma once
// The program's settings, for the whole process.
//
// Sources, each overriding the one before:
//   1. content/settings.json, the defaults (one section per service);
//   2. --config FILE, a JSON object deep-merged over them (objects key by key, other values replaced);
//   3. environment variables RACKSHOT_<SECTION>__<KEY>: the name after RACKSHOT_ is split at double
//      underscores into a path, and each part names the existing key that it equals once case and
//      underscores are ignored (NET__NTP_SERVER -> net.ntpServer, DEVELOPMENT__CHEAT_WORD ->
//      development.cheatWord, CULTURE -> culture); a part that names no key yet becomes a lowerCamel key.
//      The value is read as JSON when it parses (true, 42, 1.5, "text", {...}) and as a plain text otherwise.
//
// Folders: --data-dir DIR puts the data in DIR and the cache in DIR/cache. Otherwise data.dataDir (when not
// empty) or $XDG_DATA_HOME/rackshot or ~/.local/share/rackshot holds the data, and data.cacheDir or
// <data.dataDir>/cache or $XDG_CACHE_HOME/rackshot or ~/.cache/rackshot the cache. The folders chosen are
// written back into data.dataDir and data.cacheDir.
//
// Secrets: a key whose name ends in Key, Secret, Password or Token (any case), or a path given to MarkSecret,
// is masked in MaskedJson and Dump. Nothing here ever logs a value.
//
// Before Load, reads see the defaults file alone (with the Application's folders); ProcessState::ResetAll
// goes back to that, so each test starts from the defaults.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/settings/SettingsTree.h"

namespace engine {

class Settings {
 public:
  // Builds the current settings. Answers false, with an error line, when the defaults could not be read or
  // the config is not a JSON object; whatever was valid is in force all the same. `reason` then tells what
  // is wrong with the defaults file, when that was the fault.
  static bool Load(const std::filesystem::path& defaultsPath, const nlohmann::json& config,
                   const SettingsEnvironment& environment, const std::filesystem::path& dataDirOption = {},
                   std::string* reason = nullptr);
  // Reads a --config file: nullopt, with an error line, when it is missing, not JSON, nested deeper than
  // JsonText::kMaxDepth or not an object; `reason` then names the file and says which.
  static std::optional<nlohmann::json> ReadConfigFile(const std::filesystem::path& file, std::string* reason = nullptr);
  static SettingsEnvironment ProcessEnvironment();
  static std::filesystem::path DefaultsPath();  // Application::contentPath() / "settings.json"

  static bool Has(std::string_view path);
  static std::string GetString(std::string_view path, const std::string& fallback = "");
  static int GetInt(std::string_view path, int fallback = 0);
  static std::int64_t GetInt64(std::string_view path, std::int64_t fallback = 0);
  static double GetDouble(std::string_view path, double fallback = 0.0);
  static bool GetBool(std::string_view path, bool fallback = false);
  static nlohmann::json Section(std::string_view path);
  // Changes one value of the current settings (tests, and options that the program turns into settings).
  static void Set(std::string_view path, nlohmann::json value);

  static void MarkSecret(std::string_view path);
  static nlohmann::json MaskedJson();
  static std::string Dump(int indent = 2);  // MaskedJson as text

  static std::filesystem::path dataPath();
  static std::filesystem::path cachePath();
  // Creates both folders and hands them to Application (persistentDataPath, temporaryCachePath).
  // False, with an error line, when a folder could not be made.
  static bool ApplyDataPaths();

  static SettingsTree Current();
  static void SetCurrent(SettingsTree tree);
  static void Reset();
};

}  // namespace engine
