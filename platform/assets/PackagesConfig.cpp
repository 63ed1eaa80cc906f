#include "platform/assets/PackagesConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine::assets {

namespace {
double Number(const nlohmann::json& section, const char* key, double fallback) {
  if (!section.is_object()) return fallback;
  auto found = section.find(key);
  return found != section.end() && found->is_number() ? found->get<double>() : fallback;
}
std::string Text(const nlohmann::json& section, const char* key, const std::string& fallback) {
  if (!section.is_object()) return fallback;
  auto found = section.find(key);
  return found != section.end() && found->is_string() ? found->get<std::string>() : fallback;
}
std::size_t Size(const nlohmann::json& section, const char* key, std::size_t fallback, double low, double high) {
  return static_cast<std::size_t>(std::clamp(Number(section, key, static_cast<double>(fallback)), low, high));
}
}  // namespace

PackagesConfig PackagesConfig::FromJson(const nlohmann::json& section) {
  PackagesConfig config;
  config.baseAddress = Text(section, "baseAddress", config.baseAddress);
  config.addressSuffix = Text(section, "addressSuffix", config.addressSuffix);
  config.downloadTimeoutSeconds = std::clamp(Number(section, "downloadTimeoutSeconds", 60.0), 0.05, 3600.0);
  config.connectTimeoutSeconds = std::clamp(Number(section, "connectTimeoutSeconds", 10.0), 0.05, 600.0);
  constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
  config.maxDownloadBytes = Size(section, "maxDownloadBytes", config.maxDownloadBytes, 1024.0, kGiB);
  config.maxEntryBytes = Size(section, "maxEntryBytes", config.maxEntryBytes, 1024.0, kGiB);
  config.maxEntries = Size(section, "maxEntries", config.maxEntries, 1.0, 1'000'000.0);
  return config;
}

}  // namespace engine::assets
