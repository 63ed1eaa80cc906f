/*
 * Turns pairs of entry name and content into the bytes of a zip by letting libzip write a
 * temporary file, which is read back and deleted.
 */
#pragma once
// Builds zip files in memory for package tests.

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace rackshot::testing {

inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& files) {
  static int counter = 0;
  // The process id keeps test programs running side by side apart, the counter the calls within
  // one.
  const auto path = std::filesystem::temp_directory_path() /
                    ("rackshot-zip-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".zip");
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return {};
  for (const auto& [name, data] : files) {
    // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close, so
    // files must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace rackshot::testing
