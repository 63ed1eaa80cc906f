/*
 * Renames a database file and deletes its -wal and -shm companions, because SQLite could otherwise
 * take the old log for the new file's.
 */
#include "platform/settings/SqliteFile.h"

#include <system_error>

namespace engine {

std::filesystem::path SqliteFile::MoveAside(const std::filesystem::path& file) {
  std::error_code ignored;
  auto aside = file;
  aside += ".corrupt";
  std::filesystem::rename(file, aside, ignored);
  for (const char* suffix : {"-wal", "-shm"}) {
    auto companion = file;
    companion += suffix;
    std::filesystem::remove(companion, ignored);
  }
  return aside;
}

}  // namespace engine
