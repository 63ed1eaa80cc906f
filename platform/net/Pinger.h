#pragma once
// ICMP echo ("ping") through the system's unprivileged echo sockets. Where the system does not allow them
// (net.ipv4.ping_group_range leaves this process out) the ping fails with NotPermitted and says so; it never
// asks for raw sockets or elevated rights.

#include <functional>
#include <memory>
#include <string>

#include "platform/net/NetConfig.h"
#include "platform/net/NetRequest.h"
#include "platform/net/RequestTracker.h"
#include "platform/net/WorkerPool.h"

namespace engine::net {

enum class PingError { None, NotPermitted, ResolveFailed, NetworkError, Timeout };

const char* PingErrorName(PingError error);

struct PingResult {
  PingError error = PingError::None;
  std::string message;
  double roundTripMs = 0.0;
  bool ok() const { return error == PingError::None; }
  static PingResult Failure(PingError error, std::string message) {
    PingResult result;
    result.error = error;
    result.message = std::move(message);
    return result;
  }
};

class Pinger {
 public:
  using Callback = std::function<void(const PingResult&)>;

  explicit Pinger(NetConfig config = {});
  ~Pinger();
  Pinger(const Pinger&) = delete;
  Pinger& operator=(const Pinger&) = delete;

  // timeoutMs of 0 or less takes the configured one.
  std::shared_ptr<NetRequest<PingResult>> Ping(const std::string& host, int timeoutMs, Callback done);

  // Blocking form for worker threads (IPv4).
  static PingResult PingNow(const std::string& host, int timeoutMs, int dnsTimeoutMs);

 private:
  NetConfig config_;
  RequestTracker tracker_;
  std::unique_ptr<WorkerPool> workers_;
};

}  // namespace engine::net
