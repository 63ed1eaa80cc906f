#include "platform/net/NetConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine::net {

namespace {
template <class T>
T Read(const nlohmann::json& section, const char* key, T fallback) {
  if (!section.is_object()) return fallback;
  auto found = section.find(key);
  if (found == section.end()) return fallback;
  try {
    if constexpr (std::is_same_v<T, std::string>) {
      return found->is_string() ? found->template get<std::string>() : fallback;
    } else {
      return found->is_number() ? found->template get<T>() : fallback;
    }
  } catch (const nlohmann::json::exception&) {
    return fallback;
  }
}
}  // namespace

NetConfig NetConfig::FromJson(const nlohmann::json& section) {
  NetConfig config;
  config.httpTimeoutSeconds = std::clamp(Read(section, "httpTimeoutSeconds", config.httpTimeoutSeconds), 0.05, 600.0);
  config.connectTimeoutSeconds =
      std::clamp(Read(section, "connectTimeoutSeconds", config.connectTimeoutSeconds), 0.05, 600.0);
  const double maxBytes = Read(section, "maxResponseBytes", static_cast<double>(config.maxResponseBytes));
  config.maxResponseBytes = static_cast<std::size_t>(std::clamp(maxBytes, 1024.0, 1024.0 * 1024.0 * 1024.0));
  config.ntpServer = Read(section, "ntpServer", config.ntpServer);
  config.ntpPort = static_cast<std::uint16_t>(std::clamp(Read(section, "ntpPort", 123), 1, 65535));
  config.ntpTimeoutMs = std::clamp(Read(section, "ntpTimeoutMs", config.ntpTimeoutMs), 10, 60000);
  config.httpTimeAddress = Read(section, "httpTimeAddress", config.httpTimeAddress);
  config.dnsTimeoutMs = std::clamp(Read(section, "dnsTimeoutMs", config.dnsTimeoutMs), 10, 60000);
  config.pingTimeoutMs = std::clamp(Read(section, "pingTimeoutMs", config.pingTimeoutMs), 10, 60000);
  config.workerThreads = std::clamp(Read(section, "workerThreads", config.workerThreads), 1, 16);
  return config;
}

}  // namespace engine::net
