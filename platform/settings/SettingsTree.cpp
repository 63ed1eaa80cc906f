/*
 * Turns layered settings into one JSON tree and answers typed reads from it by dotted path. Build
 * copies the defaults, merges the config, applies the environment, restores sections that were
 * overwritten with other values and then resolves the folders; each step works on what the former
 * left, so the order matters. Reads go through Find, which hands out a pointer into root_, and use
 * the caller's fallback when the value is missing or has the wrong type. Masking is worked out on
 * request from key names and marked paths, so root_ itself holds the real values.
 */
#include "platform/settings/SettingsTree.h"

#include <cctype>
#include <limits>
#include <vector>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

namespace engine {

namespace {

constexpr std::string_view kPrefix = "RACKSHOT_";
constexpr const char* kMask = "********";

// Gives at least one part, even for an empty path; Set and IsSecret rely on that when they call
// back(). For "net.ntpServer" the first dot is at 3, so the second part starts at 4; the end, 13,
// then counts as a dot and start becomes 14, which stops the loop. Because start may equal the
// size, "net." gives "net" and an empty part.
std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    parts.emplace_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}

// "NTP_SERVER", "ntpServer" and "ntp_server" all name the same key.
std::string Normalised(std::string_view name) {
  std::string out;
  for (char c : name) {
    // std::tolower is undefined for negative char values, which bytes outside ASCII can have,
    // hence the cast.
    if (c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Spells a key that the tree does not have yet: NTP_SERVER gives ntpServer. Underscores at the
// front raise nothing, as out is still empty, so _PORT gives port.
std::string LowerCamel(std::string_view name) {
  std::string out;
  bool upperNext = false;
  for (char c : name) {
    if (c == '_') {
      upperNext = !out.empty();
      continue;
    }
    auto u = static_cast<unsigned char>(c);
    out += static_cast<char>(upperNext ? std::toupper(u) : std::tolower(u));
    upperNext = false;
  }
  return out;
}

std::string JoinPath(const std::string& prefix, const std::string& key) { return prefix.empty() ? key : prefix + "." + key; }

// An unset, empty or relative variable gives an empty path, so callers need only one test before
// they turn to the next source.
std::filesystem::path FromEnvironment(const SettingsEnvironment& environment, const char* name) {
  auto found = environment.find(name);
  if (found == environment.end() || found->second.empty()) return {};
  std::filesystem::path value(found->second);
  return value.is_absolute() ? value : std::filesystem::path();  // relative XDG paths are to be ignored
}

// The system's temporary folder, or nothing when TMPDIR names no folder.
std::filesystem::path TemporaryFolder(const SettingsEnvironment& environment) {
  std::filesystem::path folder = "/tmp";
  if (auto found = environment.find("TMPDIR"); found != environment.end() && !found->second.empty())
    folder = found->second;
  std::error_code ec;
  // The error code overload keeps a failed lookup from throwing. /tmp is not tried again when
  // TMPDIR names something else than a folder.
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

// Relative paths are taken from the working directory at this moment. The path need not exist:
// lexically_normal folds only the text, so data/../store under /srv becomes /srv/store.
std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal();
}

}  // namespace

SettingsTree::SettingsTree(nlohmann::json root) : root_(root.is_object() ? std::move(root) : nlohmann::json::object()) {}

// Merging {"net": {"b": 3}} into {"net": {"a": 1, "b": 2}} gives {"net": {"a": 1, "b": 3}}. A null
// in the overrides is stored as null and does not remove the key, and arrays are replaced whole.
void SettingsTree::DeepMerge(nlohmann::json& target, const nlohmann::json& overrides) {
  if (!target.is_object() || !overrides.is_object()) {
    target = overrides;
    return;
  }
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    auto found = target.find(it.key());
    if (found != target.end() && found->is_object() && it->is_object()) {
      DeepMerge(*found, *it);
    } else {
      target[it.key()] = *it;
    }
  }
}

void SettingsTree::ApplyEnvironment(nlohmann::json& root, const SettingsEnvironment& environment) {
  // The map is ordered, so RACKSHOT_NET comes before RACKSHOT_NET__NTP_SERVER and the finer one wins.
  for (const auto& [name, text] : environment) {
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) continue;
    std::string_view rest = std::string_view(name).substr(kPrefix.size());
    std::vector<std::string> segments;
    bool malformed = false;
    std::size_t start = 0;
    // For NET__NTP_SERVER the separator is found at 3 and the next segment starts at 5; the single
    // underscore stays inside NTP_SERVER.
    while (start <= rest.size()) {
      auto separator = rest.find("__", start);
      if (separator == std::string_view::npos) separator = rest.size();
      auto segment = rest.substr(start, separator - start);
      // An empty segment, as in NET__ or NET____PORT, names no key. The whole variable is then
      // dropped before the tree is touched.
      if (Normalised(segment).empty()) malformed = true;
      segments.emplace_back(segment);
      start = separator + 2;
    }
    if (malformed) {
      Debug::LogWarning("Settings: ignored " + name + ", it does not name a setting");
      continue;
    }
    nlohmann::json* node = &root;
    bool blocked = false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      // Sections created below are objects, so only a value that was there before can block the
      // path. A blocked variable therefore leaves no half-made sections behind.
      if (!node->is_object()) {
        blocked = true;
        break;
      }
      std::string wanted = Normalised(segments[i]);
      std::string key = LowerCamel(segments[i]);
      // The existing spelling wins over the lowerCamel one, so the value lands on the key that
      // reads use instead of beside it.
      for (auto it = node->begin(); it != node->end(); ++it) {
        if (Normalised(it.key()) == wanted) {
          key = it.key();
          break;
        }
      }
      if (i + 1 == segments.size()) {
        nlohmann::json value = JsonText::Parse(text, name);
        if (value.is_discarded()) value = text;  // not JSON (or nested too deeply): a plain text
        auto existing = node->find(key);
        // A JSON object given for a whole section changes only the keys it names; any other value
        // replaces the section, which KeepSections can undo afterwards.
        if (existing != node->end() && existing->is_object() && value.is_object()) {
          DeepMerge(*existing, value);
        } else {
          (*node)[key] = std::move(value);
        }
      } else {
        auto existing = node->find(key);
        if (existing == node->end()) existing = node->emplace(key, nlohmann::json::object()).first;
        node = &*existing;
      }
    }
    if (blocked) Debug::LogWarning("Settings: ignored " + name + ", a part of its path is not a section");
  }
}

// Goes down through the sections of the defaults only, so sections that the config adds are left
// alone. The prefix carries the dotted path for the error line.
void SettingsTree::KeepSections(nlohmann::json& root, const nlohmann::json& defaults, const std::string& prefix) {
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    if (!it->is_object()) continue;
    auto found = root.find(it.key());
    if (found == root.end()) continue;
    const std::string path = JoinPath(prefix, it.key());
    if (found->is_object()) {
      KeepSections(*found, *it, path);
      continue;
    }
    const std::string shown =
        IsSecretName(it.key()) ? std::string(kMask) : found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Debug::LogError("Settings: " + path + " is " + shown + ", not a section; its defaults are used instead");
    *found = *it;
  }
}

bool SettingsTree::IsSecretName(std::string_view key) {
  std::string lower = Normalised(key);
  for (std::string_view word : {"key", "secret", "password", "token"}) {
    if (lower.size() >= word.size() && lower.compare(lower.size() - word.size(), word.size(), word) == 0) return true;
  }
  return false;
}

SettingsTree SettingsTree::Build(const nlohmann::json& defaults, const nlohmann::json& config,
                                 const SettingsEnvironment& environment,
                                 const std::filesystem::path& dataDirOption) {
  SettingsTree tree(defaults.is_object() ? defaults : nlohmann::json::object());
  // A null config means that none was given and passes without an error line.
  if (config.is_object()) {
    DeepMerge(tree.root_, config);
  } else if (!config.is_null()) {
    Debug::LogError("Settings: the config file must hold a JSON object; it was ignored");
  }
  ApplyEnvironment(tree.root_, environment);
  // Must follow both merges, since either can put a plain value over a section, and precede
  // ResolveFolders, which would find no data.dataDir under a "data" that is a text.
  if (defaults.is_object()) KeepSections(tree.root_, defaults, "");
  tree.ResolveFolders(environment, dataDirOption);
  return tree;
}

void SettingsTree::ResolveFolders(const SettingsEnvironment& environment, const std::filesystem::path& dataDirOption) {
  folderError_.clear();
  std::filesystem::path data;
  std::filesystem::path cache;
  // The option decides both folders, so even a data.cacheDir from the settings is passed over.
  if (!dataDirOption.empty()) {
    data = Absolute(dataDirOption);
    cache = data / "cache";
  } else {
    // Both settings are read before SetFolders overwrites them at the end.
    std::string dataSetting = GetString("data.dataDir");
    std::string cacheSetting = GetString("data.cacheDir");
    std::filesystem::path home;
    if (auto found = environment.find("HOME"); found != environment.end()) home = found->second;
    if (!dataSetting.empty()) {
      data = Absolute(dataSetting);
    } else if (auto xdg = FromEnvironment(environment, "XDG_DATA_HOME"); !xdg.empty()) {
      data = xdg / "rackshot";
    } else if (!home.empty()) {
      data = Absolute(home / ".local" / "share" / "rackshot");
    } else if (auto temporary = TemporaryFolder(environment); !temporary.empty()) {
      data = temporary / "rackshot-data";
      Debug::LogWarning("Settings: HOME is not set; the data folder is " + data.string());
    } else {
      folderError_ = "HOME is not set and there is no temporary folder (TMPDIR) to keep the data in; give --data-dir";
      Debug::LogError("Settings: " + folderError_);
    }
    if (!cacheSetting.empty()) {
      cache = Absolute(cacheSetting);
    } else if (!dataSetting.empty()) {
      cache = data / "cache";  // a data folder named in the settings keeps the cache with it, like --data-dir
    } else if (auto xdg = FromEnvironment(environment, "XDG_CACHE_HOME"); !xdg.empty()) {
      cache = xdg / "rackshot";
    } else if (!home.empty()) {
      cache = Absolute(home / ".cache" / "rackshot");
    } else if (auto temporary = TemporaryFolder(environment); !temporary.empty()) {
      cache = temporary / "rackshot-cache";
    } else if (!data.empty()) {
      // Reached, for example, with only XDG_DATA_HOME=/srv/d and no HOME or temporary folder: the
      // cache becomes /srv/d/rackshot/cache. With no data folder either, both paths stay empty.
      cache = data / "cache";
    }
  }
  SetFolders(std::move(data), std::move(cache));
}

// Keeps the two path members and the JSON values in step, so reads of data.dataDir show the folder
// in use.
void SettingsTree::SetFolders(std::filesystem::path data, std::filesystem::path cache) {
  dataPath_ = std::move(data);
  cachePath_ = std::move(cache);
  Set("data.dataDir", dataPath_.string());
  Set("data.cacheDir", cachePath_.string());
}

// The pointer leads into root_, so do not hold it across a change of the tree. Arrays cannot be
// entered by index; a path that goes through one gives nullptr.
const nlohmann::json* SettingsTree::Find(std::string_view path) const {
  const nlohmann::json* node = &root_;
  for (const auto& part : SplitPath(path)) {
    if (!node->is_object()) return nullptr;
    auto found = node->find(part);
    if (found == node->end()) return nullptr;
    node = &*found;
  }
  return node;
}

// A key that holds null counts as present, and the typed reads then refuse it with an error line.
bool SettingsTree::Has(std::string_view path) const { return Find(path) != nullptr; }

void SettingsTree::RefuseType(std::string_view path, const nlohmann::json& value, const char* wanted,
                              const std::string& used) const {
  // The replace handler matters because a text from the environment may hold invalid UTF-8, on
  // which a plain dump() throws.
  const std::string shown =
      IsSecret(path) ? std::string(kMask) : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Debug::LogError("Settings: \"" + std::string(path) + "\" is " + shown + ", not " + wanted + "; " +
                  (IsSecret(path) ? std::string("the default") : used) + " is used instead");
}

std::string SettingsTree::GetString(std::string_view path, const std::string& fallback) const {
  const auto* value = Find(path);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  // An environment value such as 42 was parsed as a number, and this still lets it be read as
  // "42".
  if (value->is_number() || value->is_boolean()) return value->dump();
  RefuseType(path, *value, "a text", nlohmann::json(fallback).dump());
  return fallback;
}

std::int64_t SettingsTree::GetInt64(std::string_view path, std::int64_t fallback) const {
  const auto* value = Find(path);
  if (!value) return fallback;
  if (value->is_number_unsigned()) {
    auto number = value->get<std::uint64_t>();
    // 9223372036854775808 is one above the largest int64 and is refused here instead of wrapping
    // to a negative number.
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return static_cast<std::int64_t>(number);
    }
  } else if (value->is_number_integer()) {
    return value->get<std::int64_t>();
  }
  RefuseType(path, *value, "an integer", std::to_string(fallback));
  return fallback;
}

int SettingsTree::GetInt(std::string_view path, int fallback) const {
  const auto* value = Find(path);
  if (!value) return fallback;
  // Unsigned values are compared as unsigned first: 18446744073709551615 read as int64 would be -1
  // and seem to fit. 3000000000 is refused too, as is 1.0, which is not stored as an integer.
  const bool fits = value->is_number_unsigned()
                        ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : value->is_number_integer() && value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              value->get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (fits) return static_cast<int>(value->get<std::int64_t>());
  RefuseType(path, *value, "an integer", std::to_string(fallback));
  return fallback;
}

double SettingsTree::GetDouble(std::string_view path, double fallback) const {
  const auto* value = Find(path);
  if (!value) return fallback;
  if (value->is_number()) return value->get<double>();
  RefuseType(path, *value, "a number", nlohmann::json(fallback).dump());
  return fallback;
}

bool SettingsTree::GetBool(std::string_view path, bool fallback) const {
  const auto* value = Find(path);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  RefuseType(path, *value, "true or false", fallback ? "true" : "false");
  return fallback;
}

nlohmann::json SettingsTree::Section(std::string_view path) const {
  const auto* value = Find(path);
  // Unlike the typed reads, a value of another type gives an empty object without an error line.
  return (value && value->is_object()) ? *value : nlohmann::json::object();
}

void SettingsTree::Set(std::string_view path, nlohmann::json value) {
  nlohmann::json* node = &root_;
  auto parts = SplitPath(path);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    // A plain value in the middle of the path gives way to a section. A missing key comes from
    // operator[] as null and turns into an object the same way, so setting a.b.c on an empty tree
    // builds both levels.
    if (!node->is_object()) *node = nlohmann::json::object();
    node = &(*node)[parts[i]];
  }
  if (!node->is_object()) *node = nlohmann::json::object();
  (*node)[parts.back()] = std::move(value);
}

// The marks belong to this tree and match the exact path, case included; a tree from Build starts
// with none.
void SettingsTree::MarkSecret(std::string_view path) { secretPaths_.emplace(path); }

bool SettingsTree::IsSecret(std::string_view path) const {
  if (secretPaths_.count(path) != 0) return true;
  auto parts = SplitPath(path);
  // Only the last part counts, so net.apiKey is secret by its name while key.size is not.
  return IsSecretName(parts.back());
}

nlohmann::json SettingsTree::MaskedCopy(const nlohmann::json& node, const std::string& prefix) const {
  if (!node.is_object()) return node;
  nlohmann::json out = nlohmann::json::object();
  for (auto it = node.begin(); it != node.end(); ++it) {
    std::string path = JoinPath(prefix, it.key());
    // Empty secrets stay visible, so the output tells a secret that is not set from one that is.
    bool empty = it->is_null() || (it->is_string() && it->get_ref<const std::string&>().empty());
    // The test comes before the descent, so a section with a secret name or mark is replaced
    // whole.
    if (IsSecret(path) && !empty) {
      out[it.key()] = kMask;
    } else {
      out[it.key()] = MaskedCopy(*it, path);
    }
  }
  return out;
}

nlohmann::json SettingsTree::MaskedJson() const { return MaskedCopy(root_, ""); }

}  // namespace engine
