#pragma once
// One set of program settings: a JSON object read by dotted path ("net.ntpServer"), built from the defaults,
// a config file and the environment, with the data and cache folders worked out. Settings holds the current
// one for the process; this type has no process state and can be built and read anywhere.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using SettingsEnvironment = std::map<std::string, std::string>;

class SettingsTree {
 public:
  SettingsTree() = default;
  explicit SettingsTree(nlohmann::json root);

  // defaults < config (deep-merged) < RACKSHOT_* variables of `environment`; then the data and cache folders
  // from `dataDirOption` (--data-dir), the "data" section and the XDG variables of `environment`.
  // Problems (a config that is not an object, a variable that names no setting) are error or warning lines;
  // what is valid is still applied.
  static SettingsTree Build(const nlohmann::json& defaults, const nlohmann::json& config,
                            const SettingsEnvironment& environment,
                            const std::filesystem::path& dataDirOption = {});

  // Objects merge key by key, recursively; any other value replaces what was there.
  static void DeepMerge(nlohmann::json& target, const nlohmann::json& overrides);
  // RACKSHOT_NET__NTP_SERVER=time.example -> net.ntpServer = "time.example" (see Settings.h).
  static void ApplyEnvironment(nlohmann::json& root, const SettingsEnvironment& environment);
  // Where `defaults` holds a section and `root` something else ({"net": "x"}), the defaults' section is put
  // back, with an error line.
  static void KeepSections(nlohmann::json& root, const nlohmann::json& defaults, const std::string& prefix);
  // A key is secret when its name ends in Key, Secret, Password or Token (any case), or when marked.
  static bool IsSecretName(std::string_view key);

  bool Has(std::string_view path) const;
  const nlohmann::json* Find(std::string_view path) const;
  // Typed reads answer the fallback when the path is missing or holds another type (with an error line in
  // that case, naming the setting, its value unless it is secret, and the fallback). GetString also answers numbers and booleans as their JSON text.
  std::string GetString(std::string_view path, const std::string& fallback = "") const;
  int GetInt(std::string_view path, int fallback = 0) const;
  std::int64_t GetInt64(std::string_view path, std::int64_t fallback = 0) const;
  double GetDouble(std::string_view path, double fallback = 0.0) const;
  bool GetBool(std::string_view path, bool fallback = false) const;
  // The object at `path`, or an empty object.
  nlohmann::json Section(std::string_view path) const;
  void Set(std::string_view path, nlohmann::json value);

  void MarkSecret(std::string_view path);
  bool IsSecret(std::string_view path) const;
  // A copy with every secret value replaced by "********" (empty and null values stay as they are).
  nlohmann::json MaskedJson() const;

  const nlohmann::json& json() const { return root_; }
  const std::filesystem::path& dataPath() const { return dataPath_; }
  const std::filesystem::path& cachePath() const { return cachePath_; }
  void SetFolders(std::filesystem::path data, std::filesystem::path cache);
  // Why no data folder could be worked out (HOME unset and no temporary folder); empty when there is one.
  const std::string& folderError() const { return folderError_; }

 private:
  void ResolveFolders(const SettingsEnvironment& environment, const std::filesystem::path& dataDirOption);
  nlohmann::json MaskedCopy(const nlohmann::json& node, const std::string& prefix) const;
  void RefuseType(std::string_view path, const nlohmann::json& value, const char* wanted, const std::string& used) const;

  nlohmann::json root_ = nlohmann::json::object();
  std::set<std::string, std::less<>> secretPaths_;
  std::filesystem::path dataPath_;
  std::filesystem::path cachePath_;
  std::string folderError_;
};

}  // namespace engine
