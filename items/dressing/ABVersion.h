#pragma once
// One package version as a record; nothing reads it.

#include <cstdint>

struct ABVersion {
  std::uint32_t version = 0;
};
