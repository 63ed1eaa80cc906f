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
  // The cloud file store: FileStoreObjectsAddress() is "<endpoint>/v0/b/<bucket>/o/". The embedded endpoint
  // needs no network: the service answers its addresses from the packages the build made.
  std::string fileStoreEndpoint = kEmbeddedFileStore;
  std::string fileStoreBucket = "rackshot-content";
  // Each request waits for its worker job, so answers arrive on an exact frame (headless runs, tests). The
  // answer still comes through the frame loop, on a later frame.
  bool waitForWorkers = false;

  static constexpr const char* kEmbeddedFileStore = "local://file-store";

  // Reads the "packages" section; missing or mistyped keys keep their defaults, bad values are clamped.
  static PackagesConfig FromJson(const nlohmann::json& section);
};

}  // namespace engine::assets
