/*
 * Finds and reads files below the content folder. Paths pass IsSafeRelativePath before they are
 * joined to a folder, so they cannot climb out with "..". LoadJson builds on LoadText, which uses
 * Locate to pick the extension, while ReadContentFile takes the name exactly as given.
 */
#include "platform/engine/objects/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

namespace engine {

namespace {
// An empty file gives an empty string; only a file that cannot be opened gives nothing.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

std::filesystem::path Resources::Root() { return Application::contentPath() / "resources"; }

bool Resources::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash is caught: for "Courts/" the second
  // pass starts at 7, finds an empty part and refuses the path.
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) {
  if (!IsSafeRelativePath(path)) {
    Debug::LogError("Resources: refused the path '" + std::string(path) + "'");
    return std::nullopt;
  }
  const std::filesystem::path base = Root() / std::string(path);
  // The order decides when several files share a name: .json wins over .txt. The empty extension
  // comes last, so a path that already has its extension also works.
  for (const char* extension : {".json", ".txt", ".xml", ".bytes", ""}) {
    std::filesystem::path candidate = base;
    // Appends instead of replacing, so "v1.2" is looked up as "v1.2.json".
    candidate += extension;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Locate(path);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  auto parsed = engine::JsonText::Parse(*text);
  if (parsed.is_discarded()) {
    Debug::LogError("Resources: '" + std::string(path) + "' is not valid JSON");
    return std::nullopt;
  }
  return parsed;
}

// Checking the path first keeps Locate from logging an error for a mere question.
bool Resources::Exists(std::string_view path) { return IsSafeRelativePath(path) && Locate(path).has_value(); }

std::optional<std::string> Resources::ReadContentFile(std::string_view relativePath) {
  if (!IsSafeRelativePath(relativePath)) {
    Debug::LogError("Content: refused the path '" + std::string(relativePath) + "'");
    return std::nullopt;
  }
  return ReadFile(Application::contentPath() / std::string(relativePath));
}

}  // namespace engine
