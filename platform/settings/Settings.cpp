/*
 * Holds one settings tree for the whole process and answers lookups by path from it under a mutex.
 * Load builds the tree from defaults, config and environment and installs it; a read that comes
 * earlier makes one from the defaults file alone and keeps it. A file that cannot be used is
 * logged and gives no value, and Load still installs a tree. ApplyDataPaths hands the current
 * tree's folders to Application, so it has to follow Load for the loaded folders to count.
 */
#include "platform/settings/Settings.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"
#include "platform/engine/runtime/ProcessState.h"

// POSIX keeps the process environment here, as an array of NAME=value texts that ends with a null
// pointer.
extern char** environ;

namespace engine {

namespace {

struct Current {
  std::mutex mutex;
  // Empty until the first read or Load, and again after Reset.
  std::optional<SettingsTree> tree;
};

Current& current() {
  // Built on first use, so code that runs during static initialization finds it ready.
  static Current instance;
  return instance;
}

// Never puts file content into a log line: a broken config may hold a secret next to the fault.
// On failure `reason` names the file and what is wrong with it ("... is missing", "... is not valid JSON (at
// byte 3)" ...).
std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file, const char* what,
                                             std::string* reason = nullptr) {
  // Every failure goes out through here, so the log and the caller get the same words.
  auto fail = [&](const std::string& problem) -> std::optional<nlohmann::json> {
    const std::string text = std::string("the ") + what + " " + file.string() + " " + problem;
    Debug::LogError("Settings: " + text);
    if (reason) *reason = text;
    return std::nullopt;
  };
  // With an error code, a failing lookup returns false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return fail("is missing");
  if (std::filesystem::is_directory(file, ec)) return fail("is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // Measured on the raw text, before the parser builds any nested value.
  if (!JsonText::DepthWithin(text))
    return fail("nests deeper than " + std::to_string(JsonText::kMaxDepth) + " levels");
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // Where it breaks, without the content around it.
    return fail("is not valid JSON (at byte " + std::to_string(error.byte) + ")");
  }
  // Something like [1, 2] is valid JSON but is refused, since settings are looked up by name.
  if (!value.is_object()) return fail("is not a JSON object");
  return value;
}

SettingsTree DefaultsOnly() {
  auto defaults = ReadJsonObject(Settings::DefaultsPath(), "settings defaults");
  // Without readable defaults the tree starts from an empty object.
  SettingsTree tree(defaults.value_or(nlohmann::json::object()));
  tree.SetFolders(Application::persistentDataPath(), Application::temporaryCachePath());
  return tree;
}

// Callers hold the lock.
SettingsTree& TreeLocked(Current& state) {
  // Kept even when the defaults could not be read, so the file is tried and its error logged once,
  // not on every read.
  if (!state.tree) state.tree = DefaultsOnly();
  return *state.tree;
}

template <typename Fn>
auto WithTree(Fn&& fn) {
  // The callable must not call a Settings lookup itself, because the mutex is not recursive. The
  // plain auto return type hands back a value, so no reference into the tree outlives the lock.
  auto& state = current();
  std::lock_guard lock(state.mutex);
  return fn(TreeLocked(state));
}

// Exists for its initializer, which registers the reset during static initialization.
const bool registered = ProcessState::RegisterReset("Settings", [] { Settings::Reset(); });

}  // namespace

bool Settings::Load(const std::filesystem::path& defaultsPath, const nlohmann::json& config,
                    const SettingsEnvironment& environment, const std::filesystem::path& dataDirOption,
                    std::string* reason) {
  auto defaults = ReadJsonObject(defaultsPath, "settings defaults", reason);
  // A null config means there is none and is accepted; an array or a number is not.
  bool ok = defaults.has_value() && (config.is_object() || config.is_null());
  SettingsTree tree = SettingsTree::Build(defaults.value_or(nlohmann::json::object()), config, environment,
                                          dataDirOption);
  if (!tree.folderError().empty()) {
    // Leaves the reason of an earlier failure in place.
    if (reason && ok) *reason = tree.folderError();
    ok = false;
  }
  // Installed even when ok is false, so later reads are answered from what could be built.
  SetCurrent(std::move(tree));
  return ok;
}

std::optional<nlohmann::json> Settings::ReadConfigFile(const std::filesystem::path& file, std::string* reason) {
  return ReadJsonObject(file, "config file", reason);
}

SettingsEnvironment Settings::ProcessEnvironment() {
  SettingsEnvironment environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    auto equals = text.find('=');
    // Skips entries without a name or an equals sign. The first equals sign splits the rest: A=b=c
    // gives A and b=c.
    if (equals == std::string_view::npos || equals == 0) continue;
    environment.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return environment;
}

std::filesystem::path Settings::DefaultsPath() { return Application::contentPath() / "settings.json"; }

bool Settings::Has(std::string_view path) {
  return WithTree([&](SettingsTree& tree) { return tree.Has(path); });
}
std::string Settings::GetString(std::string_view path, const std::string& fallback) {
  return WithTree([&](SettingsTree& tree) { return tree.GetString(path, fallback); });
}
int Settings::GetInt(std::string_view path, int fallback) {
  return WithTree([&](SettingsTree& tree) { return tree.GetInt(path, fallback); });
}
std::int64_t Settings::GetInt64(std::string_view path, std::int64_t fallback) {
  return WithTree([&](SettingsTree& tree) { return tree.GetInt64(path, fallback); });
}
double Settings::GetDouble(std::string_view path, double fallback) {
  return WithTree([&](SettingsTree& tree) { return tree.GetDouble(path, fallback); });
}
bool Settings::GetBool(std::string_view path, bool fallback) {
  return WithTree([&](SettingsTree& tree) { return tree.GetBool(path, fallback); });
}
nlohmann::json Settings::Section(std::string_view path) {
  return WithTree([&](SettingsTree& tree) { return tree.Section(path); });
}
void Settings::Set(std::string_view path, nlohmann::json value) {
  // Changes the current tree only, so a later Load or Reset discards the value.
  WithTree([&](SettingsTree& tree) { tree.Set(path, std::move(value)); });
}

void Settings::MarkSecret(std::string_view path) {
  WithTree([&](SettingsTree& tree) { tree.MarkSecret(path); });
}
nlohmann::json Settings::MaskedJson() {
  return WithTree([](SettingsTree& tree) { return tree.MaskedJson(); });
}
std::string Settings::Dump(int indent) {
  // The lock is already released when the text is made. Invalid UTF-8 is replaced, where dump
  // would otherwise throw.
  return MaskedJson().dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::filesystem::path Settings::dataPath() {
  return WithTree([](SettingsTree& tree) { return tree.dataPath(); });
}
std::filesystem::path Settings::cachePath() {
  return WithTree([](SettingsTree& tree) { return tree.cachePath(); });
}

bool Settings::ApplyDataPaths() {
  // Both paths are copies, so the lock is not held during the disk work.
  auto data = dataPath();
  auto cache = cachePath();
  bool ok = true;
  for (const auto& folder : {data, cache}) {
    std::error_code ec;
    // A folder that already exists is no error, and the second one is tried even if the first
    // fails.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      Debug::LogError("Settings: could not create the folder " + folder.string() + " (" + ec.message() + ")");
      ok = false;
    }
  }
  // Passed on even when a folder could not be created; the result tells the caller.
  Application::SetDataPaths(data, cache);
  return ok;
}

SettingsTree Settings::Current() {
  return WithTree([](SettingsTree& tree) { return tree; });
}

void Settings::SetCurrent(SettingsTree tree) {
  auto& state = current();
  std::lock_guard lock(state.mutex);
  state.tree = std::move(tree);
}

void Settings::Reset() {
  (void)registered;
  auto& state = current();
  std::lock_guard lock(state.mutex);
  // Only empties the slot. The next read starts from the defaults file again, without the config
  // and environment given to Load.
  state.tree.reset();
}

}  // namespace engine
