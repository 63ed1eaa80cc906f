/*
 * Sends one ICMP echo request over an IPv4 datagram socket and measures the time to the matching
 * reply. Ping queues that blocking exchange on one of two worker threads, which delivers the
 * result into the tracked request. The look-up has its own time-out and the ping's starts only
 * just before sending, so a call may last for both together.
 */
#include "platform/net/Pinger.h"

#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/net/DnsResolver.h"

namespace engine::net {

const char* PingErrorName(PingError error) {
  switch (error) {
    case PingError::None: return "None";
    case PingError::NotPermitted: return "NotPermitted";
    case PingError::ResolveFailed: return "ResolveFailed";
    case PingError::NetworkError: return "NetworkError";
    case PingError::Timeout: return "Timeout";
  }
  return "?";
}

namespace {

constexpr auto Failure = &PingResult::Failure;

// Closes the socket on every way out of PingNow. Must not be copied, as both copies would close
// the same descriptor.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

PingResult Pinger::PingNow(const std::string& host, int timeoutMs, int dnsTimeoutMs) {
  const DnsResult resolved = DnsResolver::ResolveNow(host, 0, AF_INET, SOCK_DGRAM, dnsTimeoutMs);
  if (!resolved.ok()) return Failure(PingError::ResolveFailed, resolved.message);

  Fd socket{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)};
  if (socket.fd < 0) {
    // These codes mean that this process may not open such a socket, which callers can tell apart
    // from a failing network.
    if (errno == EACCES || errno == EPERM || errno == EPROTONOSUPPORT)
      return Failure(PingError::NotPermitted,
                     "ICMP echo sockets are not allowed for this process (see net.ipv4.ping_group_range)");
    return Failure(PingError::NetworkError, std::string("socket: ") + std::strerror(errno));
  }

  // The kernel fills in the identifier and checksum of an echo socket's packets.
  std::array<std::uint8_t, 16> packet{};
  // The 8-byte header leads the 16-byte packet; the rest stays zero as payload.
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.sequence = htons(1);
  std::memcpy(packet.data(), &header, sizeof header);
  // Only the first address is tried.
  const auto& address = resolved.addresses.front();
  const auto start = std::chrono::steady_clock::now();
  if (sendto(socket.fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&address.address),
             address.length) < 0)
    return Failure(PingError::NetworkError, std::string("send: ") + std::strerror(errno));

  const auto deadline = start + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Recomputed on each pass, so that unrelated packets cannot prolong the wait: after a stray
    // one at 300 ms of 1000, the next poll waits at most 700 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wait{socket.fd, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready == 0) break;
    if (ready < 0) return Failure(PingError::NetworkError, std::string("poll: ") + std::strerror(errno));
    std::array<std::uint8_t, 256> reply{};
    const ssize_t received = recv(socket.fd, reply.data(), reply.size(), MSG_DONTWAIT);
    if (received < 0) return Failure(PingError::NetworkError, std::string("recv: ") + std::strerror(errno));
    // The ICMP header is read at offset 0, and a datagram too short to hold one is skipped.
    if (static_cast<std::size_t>(received) >= sizeof(icmphdr)) {
      icmphdr answer{};
      std::memcpy(&answer, reply.data(), sizeof answer);
      if (answer.type == ICMP_ECHOREPLY && answer.un.echo.sequence == htons(1)) {
        PingResult result;
        result.roundTripMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return result;
      }
    }
  }
  return Failure(PingError::Timeout, "no echo reply in " + std::to_string(timeoutMs) + " ms");
}

Pinger::Pinger(NetConfig config) : config_(std::move(config)) { workers_ = std::make_unique<WorkerPool>(2); }

Pinger::~Pinger() {
  // Cancelling comes first because resetting the pool blocks until a running PingNow has returned.
  tracker_.CancelAll();
  workers_.reset();
}

std::shared_ptr<NetRequest<PingResult>> Pinger::Ping(const std::string& host, int timeoutMs, Callback done) {
  auto request = std::make_shared<NetRequest<PingResult>>(std::move(done));
  tracker_.Track(request);
  const int timeout = timeoutMs > 0 ? timeoutMs : config_.pingTimeoutMs;
  // The job captures copies and not the Pinger itself. Its shared pointer keeps the request alive
  // even if the caller drops the returned one, since the tracker holds only weak pointers.
  workers_->Submit([request, host, timeout, dnsTimeout = config_.dnsTimeoutMs] {
    request->Deliver(PingNow(host, timeout, dnsTimeout));
  });
  return request;
}

}  // namespace engine::net
