/*
 * Builds the network settings from a JSON section. The values start as the defaults of NetConfig,
 * and each of them is passed to the reader as the fallback for its own key. The lower bounds keep
 * time-outs positive, which HttpTransfer::Perform requires.
 */
#include "platform/net/NetConfig.h"

#include <nlohmann/json.hpp>

#include "platform/engine/runtime/ConfigSection.h"

namespace engine::net {

NetConfig NetConfig::FromJson(const nlohmann::json& section) {
  NetConfig config;
  const ConfigSection read(section, "net");
  config.httpTimeoutSeconds = read.Number("httpTimeoutSeconds", config.httpTimeoutSeconds, 0.05, 600.0);
  config.connectTimeoutSeconds = read.Number("connectTimeoutSeconds", config.connectTimeoutSeconds, 0.05, 600.0);
  // Read as a double between 1 KiB and 1 GiB; whole numbers of that size are exact in a double.
  config.maxResponseBytes = static_cast<std::size_t>(
      read.Number("maxResponseBytes", static_cast<double>(config.maxResponseBytes), 1024.0, 1024.0 * 1024.0 * 1024.0));
  config.ntpServer = read.Text("ntpServer", config.ntpServer);
  // The range makes the narrowing to 16 bits lossless and keeps out port 0.
  config.ntpPort = static_cast<std::uint16_t>(read.Int("ntpPort", config.ntpPort, 1, 65535));
  config.ntpTimeoutMs = read.Int("ntpTimeoutMs", config.ntpTimeoutMs, 10, 60000);
  config.httpTimeAddress = read.Text("httpTimeAddress", config.httpTimeAddress);
  config.dnsTimeoutMs = read.Int("dnsTimeoutMs", config.dnsTimeoutMs, 10, 60000);
  config.pingTimeoutMs = read.Int("pingTimeoutMs", config.pingTimeoutMs, 10, 60000);
  config.workerThreads = read.Int("workerThreads", config.workerThreads, 1, 16);
  return config;
}

}  // namespace engine::net
