/*
 * Moves whole JSON values between memory and disk, reporting trouble through the log and the
 * return value. Reading loads the file into memory and hands it to JsonText, which bounds the
 * nesting. Writing fills a neighbouring ".tmp" file, narrows its permissions and renames it over
 * the target last.
 */
#include "platform/engine/text/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"

namespace engine {

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& file) {
  std::error_code failure;
  if (!std::filesystem::is_regular_file(file, failure)) return std::nullopt;
  // A failed size query yields the largest possible number, so it ends here as well.
  if (std::filesystem::file_size(file, failure) > 16 * 1024 * 1024) {
    Debug::LogError("Cannot read " + file.string() + ": it is too large");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto json = engine::JsonText::Parse(bytes.str());
  if (json.is_discarded()) {
    Debug::LogError("Cannot read " + file.string() + ": it is not valid JSON");
    return std::nullopt;
  }
  return json;
}

bool JsonFile::Write(const std::filesystem::path& file, const nlohmann::json& content) {
  std::error_code failure;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), failure);
  // The temporary lies in the target's own folder, so the rename need not cross file systems.
  auto temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      Debug::LogError("Cannot write " + temporary.string());
      return false;
    }
    // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
    // would throw.
    out << content.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // Flushing brings buffered write errors out before the check below.
    out.flush();
    if (!out) {
      Debug::LogError("Cannot write " + temporary.string());
      return false;
    }
  }
  std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               failure);
  std::filesystem::rename(temporary, file, failure);
  if (failure) {
    Debug::LogError("Cannot replace " + file.string() + ": " + failure.message());
    return false;
  }
  return true;
}

}  // namespace engine
