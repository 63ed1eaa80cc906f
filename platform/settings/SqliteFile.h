#pragma once
// What the local SQLite files (the settings store, the local document server) do with a file that is not a
// readable database any more.

#include <filesystem>

namespace engine {

class SqliteFile {
 public:
  // Moves the file to "<file>.corrupt" (replacing an older one) and removes its write-ahead log and shared
  // memory files, so that a new database can start in its place. Answers where the file went.
  static std::filesystem::path MoveAside(const std::filesystem::path& file);
};

}  // namespace engine
