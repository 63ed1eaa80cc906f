#pragma once
// Small JSON state files in the data folder, replaced atomically (write a temporary file, then rename) and
// readable by the owner only.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace engine {

class JsonFile {
 public:
  // Nothing when the file is missing or is not valid JSON (the damage is logged).
  static std::optional<nlohmann::json> Read(const std::filesystem::path& file);
  // False, with an error line, when the file could not be replaced (the old one then stays as it was).
  static bool Write(const std::filesystem::path& file, const nlohmann::json& content);
};

}  // namespace engine
