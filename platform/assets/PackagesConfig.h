#pragma once
// Settings of the package service: the "packages" section of the settings file.

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine::assets {

struct PackagesConfig {
  // Where packages are fetched from; empty: the packages the build made, through file:// addresses.
  std::string baseAddress;
  std::string addressSuffix = ".zip";
  double downloadTimeoutSeconds = 60.0;
  double connectTimeoutSeconds = 10.0;
  std::size_t maxDownloadBytes = 64u * 1024u * 1024u;
  std::size_t maxEntryBytes = 16u * 1024u * 1024u;
  std::size_t maxEntries = 1024;

  // Reads the "packages" section; missing or mistyped keys keep their defaults, bad values are clamped.
  static PackagesConfig FromJson(const nlohmann::json& section);
};

}  // namespace engine::assets
