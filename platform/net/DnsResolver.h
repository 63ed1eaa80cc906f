#pragma once
// Name look-up with a time-out. The system resolver has none of its own, so the look-up runs on a helper
// thread and is abandoned (its late answer dropped) when the time-out passes first.

#include <sys/socket.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/NetConfig.h"
#include "platform/net/NetRequest.h"
#include "platform/net/RequestTracker.h"
#include "platform/net/WorkerPool.h"

namespace engine::net {

struct DnsAddress {
  std::string text;  // numeric form, "127.0.0.1" or "::1"
  int family = AF_UNSPEC;
  sockaddr_storage address{};
  socklen_t length = 0;
};

enum class DnsError { None, EmptyName, NotFound, Timeout };

struct DnsResult {
  DnsError error = DnsError::None;
  std::string message;
  std::vector<DnsAddress> addresses;  // in the resolver's order; IPv4 only when asked for
  bool ok() const { return error == DnsError::None && !addresses.empty(); }
};

class DnsResolver {
 public:
  using Callback = std::function<void(const DnsResult&)>;

  explicit DnsResolver(NetConfig config = {});
  ~DnsResolver();

  // family: AF_INET, AF_INET6 or AF_UNSPEC.
  std::shared_ptr<NetRequest<DnsResult>> Resolve(const std::string& host, Callback done, int family = AF_UNSPEC);

  // Blocking form for worker threads; socketType: SOCK_DGRAM or SOCK_STREAM.
  static DnsResult ResolveNow(const std::string& host, std::uint16_t port, int family, int socketType, int timeoutMs);

 private:
  NetConfig config_;
  RequestTracker tracker_;
  std::unique_ptr<WorkerPool> workers_;
};

}  // namespace engine::net
