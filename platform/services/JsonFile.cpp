/*
 * Loads and saves whole JSON documents, reporting failures through the log and the return value.
 */
#include "platform/services/JsonFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/Debug.h"

namespace engine::services {

std::optional<nlohmann::json> JsonFile::Load(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("Cannot read " + path.string());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text gives a discarded value instead of a throw.
  auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded()) {
    Debug::LogError("Cannot parse " + path.string() + "; it is ignored");
    return std::nullopt;
  }
  return parsed;
}

bool JsonFile::Save(const std::filesystem::path& path, const nlohmann::json& document) {
  std::error_code error;
  // A failure here is not reported on its own; opening the file below then fails and is.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  auto temporary = path;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename, and the flush brings out buffered write
    // errors before the check.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << document.dump(2) << '\n';
    out.flush();
    if (!out) {
      Debug::LogError("Cannot write " + path.string());
      return false;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    // Logged first, because the remove below overwrites error.
    Debug::LogError("Cannot write " + path.string() + ": " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace engine::services
