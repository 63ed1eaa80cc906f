#pragma once
// Ids from the operating system's cryptographic random source (getrandom).

#include <cstddef>
#include <optional>
#include <string>

namespace engine::cloud {

class SecureRandom {
 public:
  // Fills the buffer; false when the source cannot be read.
  static bool Fill(void* buffer, std::size_t size);
  // An id of letters and digits, uniformly drawn; nothing when the source fails.
  static std::optional<std::string> AlphanumericId(std::size_t length);
};

}  // namespace engine::cloud
