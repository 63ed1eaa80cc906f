#pragma once
// Settings of the network clients: the "net" section of the settings file.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine::net {

struct NetConfig {
  double httpTimeoutSeconds = 10.0;     // whole request; a request that asks for none gets this one
  double connectTimeoutSeconds = 5.0;   // connection set-up, never longer than the whole request
  std::size_t maxResponseBytes = 16u * 1024u * 1024u;
  std::string ntpServer = "pool.ntp.org";
  std::uint16_t ntpPort = 123;
  int ntpTimeoutMs = 1000;              // for sending and again for receiving
  std::string httpTimeAddress;          // the HTTP time endpoint ("d/m/y/h/m/s"); empty: not used
  int dnsTimeoutMs = 2000;
  int pingTimeoutMs = 1000;
  int workerThreads = 4;

  // Reads the "net" section; missing keys keep their defaults; mistyped keys keep them and out-of-range
  // values are clamped, each with an error line.
  static NetConfig FromJson(const nlohmann::json& section);
};

}  // namespace engine::net
