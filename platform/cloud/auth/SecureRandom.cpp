/*
 * Draws random bytes from the system and turns them into ids, giving up as soon as the source
 * fails.
 */
#include "platform/cloud/auth/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>

namespace engine::cloud {

bool SecureRandom::Fill(void* buffer, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  // getrandom may deliver fewer bytes than asked for, or be interrupted by a signal, so the loop
  // goes on from where it stopped.
  while (done < size) {
    const ssize_t got = getrandom(bytes + done, size - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::optional<std::string> SecureRandom::AlphanumericId(std::size_t length) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string id;
  id.reserve(length);
  unsigned char pool[64];
  while (id.size() < length) {
    if (!Fill(pool, sizeof pool)) return std::nullopt;
    for (unsigned char byte : pool) {
      if (byte >= 248) continue;  // 248 = 4 * 62: keeps the draw uniform
      // Byte 61 gives '9', 62 wraps round to 'A', and 247, the highest kept, gives '9' again.
      id.push_back(kAlphabet[byte % 62]);
      if (id.size() == length) break;
    }
  }
  return id;
}

}  // namespace engine::cloud
