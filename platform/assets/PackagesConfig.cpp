/*
 * Builds a PackagesConfig from a settings section. Values are read through one ConfigSection with
 * a fallback and, for numbers, a range; only the file store endpoint and the wait flag get
 * handling of their own here.
 */
#include "platform/assets/PackagesConfig.h"

#include <nlohmann/json.hpp>

#include "platform/engine/runtime/ConfigSection.h"
#include "platform/engine/runtime/Debug.h"

namespace engine::assets {

PackagesConfig PackagesConfig::FromJson(const nlohmann::json& section) {
  PackagesConfig config;
  const ConfigSection read(section, "packages");
  auto size = [&](const char* key, std::size_t fallback, double low, double high) {
    return static_cast<std::size_t>(read.Number(key, static_cast<double>(fallback), low, high));
  };
  config.baseAddress = read.Text("baseAddress", config.baseAddress);
  config.addressSuffix = read.Text("addressSuffix", config.addressSuffix);
  config.downloadTimeoutSeconds = read.Number("downloadTimeoutSeconds", 60.0, 0.05, 3600.0);
  config.connectTimeoutSeconds = read.Number("connectTimeoutSeconds", 10.0, 0.05, 600.0);
  constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
  config.maxDownloadBytes = size("maxDownloadBytes", config.maxDownloadBytes, 1024.0, kGiB);
  config.maxEntryBytes = size("maxEntryBytes", config.maxEntryBytes, 1024.0, kGiB);
  config.maxEntries = size("maxEntries", config.maxEntries, 1.0, 1'000'000.0);
  config.fileStoreEndpoint = read.Text("fileStoreEndpoint", config.fileStoreEndpoint);
  while (config.fileStoreEndpoint.size() > 1 && config.fileStoreEndpoint.back() == '/')
    config.fileStoreEndpoint.pop_back();
  if (config.fileStoreEndpoint.empty()) config.fileStoreEndpoint = kEmbeddedFileStore;
  config.fileStoreBucket = read.Text("fileStoreBucket", config.fileStoreBucket);
  // The key is looked up before indexing because operator[] on a const json requires it to exist.
  // In the error line, the replace handler keeps dump from throwing on invalid UTF-8.
  if (section.is_object() && section.contains("waitForWorkers")) {
    const nlohmann::json& wait = section["waitForWorkers"];
    if (wait.is_boolean())
      config.waitForWorkers = wait.get<bool>();
    else
      Debug::LogError("Settings: packages.waitForWorkers is " +
                      wait.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                      ", not true or false; false is used instead");
  }
  return config;
}

}  // namespace engine::assets
