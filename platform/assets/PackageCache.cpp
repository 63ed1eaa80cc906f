/*
 * Keeps packages on disk as pairs of files, a ".zip" with the bytes and a ".key" with the text
 * that identifies them. Read accepts the package only after the key text matches, so the order in
 * which Write and Remove touch the two files is what coordinates readers and writers; no lock is
 * taken.
 */
#include "platform/assets/PackageCache.h"

#include <atomic>
#include <fstream>
#include <system_error>
#include <thread>

#include <fmt/format.h>

namespace engine::assets {

namespace {

// The line break keeps pairs apart: without it "a1" with version 2 and "a" with version 12 would
// both give "a12".
std::string KeyText(const std::string& address, std::uint32_t version) {
  return address + "\n" + std::to_string(version);
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::size_t maxBytes) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The size is tested before the buffer is allocated, so an oversized file costs no memory.
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that became shorter since its size was taken counts as unreadable.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = path;
  // The thread hash and the counter keep concurrent writers in this process from sharing a
  // temporary file. It lies beside its target, so the rename stays within one folder.
  temporary += fmt::format(".tmp{}-{}", std::hash<std::thread::id>{}(std::this_thread::get_id()), counter++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

}  // namespace

PackageCache::PackageCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string PackageCache::HashName(const std::string& address, std::uint32_t version) {
  std::uint64_t hash = 14695981039346656037ull;
  // Bytes are taken as unsigned, or those from 0x80 up could be sign-extended and change the hash.
  // Any change here renames the entries, and existing ones would no longer be found.
  for (unsigned char c : KeyText(address, version)) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

std::optional<std::string> PackageCache::Read(const std::string& address, std::uint32_t version,
                                              std::size_t maxBytes) const {
  const std::string name = HashName(address, version);
  const auto key = ReadWhole(folder_ / (name + ".key"), 64 * 1024);
  if (!key || *key != KeyText(address, version)) return std::nullopt;
  return ReadWhole(folder_ / (name + ".zip"), maxBytes);
}

bool PackageCache::Write(const std::string& address, std::uint32_t version, const std::string& bytes) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  const std::string name = HashName(address, version);
  // Key off, package, key on: while the entry is being replaced it reads as a miss.
  std::filesystem::remove(folder_ / (name + ".key"), error);
  return WriteAtomically(folder_ / (name + ".zip"), bytes) &&
         WriteAtomically(folder_ / (name + ".key"), KeyText(address, version));
}

void PackageCache::Remove(const std::string& address, std::uint32_t version) const {
  const std::string name = HashName(address, version);
  // The key goes first, so a read that starts in between is a miss. Errors are ignored, including
  // files that are already gone.
  std::error_code ignored;
  std::filesystem::remove(folder_ / (name + ".key"), ignored);
  std::filesystem::remove(folder_ / (name + ".zip"), ignored);
}

}  // namespace engine::assets
