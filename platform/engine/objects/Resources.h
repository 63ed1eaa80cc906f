#pragma once
// Built-in texts and JSON shipped under content/resources/, addressed without extension
// ("Courts/CourtsData_Default"). A missing resource answers empty.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  static bool Exists(std::string_view path);
  static std::filesystem::path Root();

  // A relative path with no "..", no root and no empty parts; anything else is refused.
  static bool IsSafeRelativePath(std::string_view path);
  // Reads a file under the content folder by its path relative to it.
  static std::optional<std::string> ReadContentFile(std::string_view relativePath);

 private:
  static std::optional<std::filesystem::path> Locate(std::string_view path);
};

}  // namespace engine
