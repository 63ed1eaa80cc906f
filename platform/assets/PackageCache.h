#pragma once
// The on-disk package cache. A package is filed under a hash of (address, version): the file names never
// come from outside text. Each entry has a key file beside it with the address and version, so that a hash
// collision reads as a miss, never as the wrong package. Safe to use from several worker threads.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::assets {

class PackageCache {
 public:
  explicit PackageCache(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  // The stored bytes when the entry exists, matches, and is not larger than maxBytes.
  std::optional<std::string> Read(const std::string& address, std::uint32_t version, std::size_t maxBytes) const;
  // Writes through a temporary file and a rename, so a reader never sees half a package.
  bool Write(const std::string& address, std::uint32_t version, const std::string& bytes) const;
  void Remove(const std::string& address, std::uint32_t version) const;

  // 16 hex digits of a 64-bit FNV-1a hash of address, a line break and the decimal version.
  static std::string HashName(const std::string& address, std::uint32_t version);

 private:
  std::filesystem::path folder_;
};

}  // namespace engine::assets
