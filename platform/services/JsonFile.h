#pragma once
// Small JSON state files in the data folder, written whole through a temporary file and a rename.

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine::services {

class JsonFile {
 public:
  // The parsed file; nothing when it is missing. A file that cannot be parsed is reported and answers nothing.
  static std::optional<nlohmann::json> Load(const std::filesystem::path& path);
  // Writes the document; a failure is reported with an error line and answers false.
  static bool Save(const std::filesystem::path& path, const nlohmann::json& document);
};

}  // namespace engine::services
