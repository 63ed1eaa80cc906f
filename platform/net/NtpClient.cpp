/*
 * Asks a time server for the time over UDP and turns the reply into a system clock time. QueryNow
 * does the whole exchange on the calling thread: it resolves the name, connects a socket, sends a
 * packet from BuildRequest, waits for the answer and hands it to ParseReply. The transmit time in
 * the request ties the two together, since the reply must repeat it as its origin time. The Query
 * forms run QueryNow on the worker pool and deliver through a request handle. Failures come back
 * as an NtpResult with an error and a message.
 */
#include "platform/net/NtpClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/net/DnsResolver.h"

namespace engine::net {

const char* NtpErrorName(NtpError error) {
  switch (error) {
    case NtpError::None: return "None";
    case NtpError::ResolveFailed: return "ResolveFailed";
    case NtpError::NetworkError: return "NetworkError";
    case NtpError::Timeout: return "Timeout";
    case NtpError::WrongSize: return "WrongSize";
    case NtpError::NotServerMode: return "NotServerMode";
    case NtpError::BadStratum: return "BadStratum";
    case NtpError::ZeroTransmitTime: return "ZeroTransmitTime";
    case NtpError::Unsynchronised: return "Unsynchronised";
    case NtpError::BadVersion: return "BadVersion";
    case NtpError::OriginMismatch: return "OriginMismatch";
    case NtpError::RootDistance: return "RootDistance";
    case NtpError::ZeroReferenceTime: return "ZeroReferenceTime";
    case NtpError::ReceiveAfterTransmit: return "ReceiveAfterTransmit";
  }
  return "?";
}

namespace {

// Does no bounds check: ParseReply verifies the packet size before it calls this. Each byte is
// widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24 would reach the
// sign bit of an int.
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

std::uint64_t ReadBigEndian64(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint64_t{ReadBigEndian32(bytes, at)} << 32) | ReadBigEndian32(bytes, at + 4);
}

// An unsigned 16.16 fixed-point number of seconds.
double ReadShortFormat(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<double>(ReadBigEndian32(bytes, at)) / 65536.0;
}

NtpResult Failure(NtpError error, std::string message) {
  NtpResult result;
  result.error = error;
  result.message = std::move(message);
  return result;
}

// Owns the descriptor and closes it on every return path of QueryNow. Copying is disabled because
// two owners would close the same number twice; a negative descriptor, from a failed socket call,
// is left alone.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads errno, so it has to be called right after the failing call, before another one can
// overwrite it.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::array<std::uint8_t, NtpClient::kPacketSize> NtpClient::BuildRequest(std::uint64_t transmit) {
  std::array<std::uint8_t, kPacketSize> request{};
  // In bits 00 011 011: leap 0, version 3, mode 3 (client), the same split that ParseReply applies
  // to the reply.
  request[0] = 0x1B;
  // Most significant byte first: i = 0 shifts by 56 and fills byte 40, i = 7 shifts by 0 and fills
  // byte 47.
  for (int i = 0; i < 8; ++i) request[40 + i] = static_cast<std::uint8_t>(transmit >> (56 - 8 * i));
  return request;
}

// From the system's random source, not the game's seeded one: a value that can be guessed would let a forged
// reply match.
std::uint64_t NtpClient::RandomTransmitTime() {
  // One generator per thread needs no lock. The seed joins two 32-bit draws into 64 bits, once per
  // thread.
  static thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
  }()};
  // Zero is drawn again, because a reply that leaves its origin field blank would match it.
  std::uint64_t value = 0;
  while (value == 0) value = generator();
  return value;
}

NtpResult NtpClient::ParseReply(std::span<const std::uint8_t> reply, std::uint64_t origin) {
  // Must stay first: the checks below read fixed offsets up to byte 47.
  if (reply.size() != kPacketSize)
    return Failure(NtpError::WrongSize, "reply of " + std::to_string(reply.size()) + " bytes");
  // The first byte packs three fields. 0x24, for example, is 00 100 100 in bits: leap 0, version
  // 4, mode 4 (server).
  const int mode = reply[0] & 0x07;
  if (mode != 4) return Failure(NtpError::NotServerMode, "reply in mode " + std::to_string(mode));
  // Before anything else is read: only the answer to our own request counts.
  if (ReadBigEndian64(reply, 24) != origin)
    return Failure(NtpError::OriginMismatch, "the origin time is not the transmit time of the request");
  const int leap = reply[0] >> 6;
  if (leap == 3) return Failure(NtpError::Unsynchronised, "leap indicator 3 (clock not synchronised)");
  const int version = (reply[0] >> 3) & 0x07;
  if (version != 3 && version != 4) return Failure(NtpError::BadVersion, "version " + std::to_string(version));
  const int stratum = reply[1];
  // Stratum 0 marks a message that carries no time, such as a request to slow down, and 16 an
  // unsynchronised server.
  if (stratum < 1 || stratum > 15) return Failure(NtpError::BadStratum, "stratum " + std::to_string(stratum));
  // Half the round-trip delay to the reference clock plus the dispersion. A delay field of
  // 0x00010000 is 1 s and a dispersion of 0x00004000 is 0.25 s, which gives 0.75 s.
  const double rootDistance = ReadShortFormat(reply, 4) / 2.0 + ReadShortFormat(reply, 8);
  if (rootDistance >= kMaxRootDistanceSeconds)
    return Failure(NtpError::RootDistance, "root distance of " + std::to_string(rootDistance) + " s");
  if (ReadBigEndian64(reply, 16) == 0) return Failure(NtpError::ZeroReferenceTime, "reference time is zero");
  const std::uint32_t seconds = ReadBigEndian32(reply, 40);
  const std::uint32_t fraction = ReadBigEndian32(reply, 44);
  if (seconds == 0 && fraction == 0) return Failure(NtpError::ZeroTransmitTime, "transmit time is zero");
  // Compared across an era boundary as NTP does: by the signed difference of the two times.
  const std::uint64_t receive = ReadBigEndian64(reply, 32);
  // With receive in second 0xFFFFFFFF and transmit in second 1 after the wrap, the difference is 2
  // s and passes; a plain comparison would refuse it.
  if (static_cast<std::int64_t>(ReadBigEndian64(reply, 40) - receive) < 0)
    return Failure(NtpError::ReceiveAfterTransmit, "receive time after transmit time");

  std::uint64_t fullSeconds = seconds;
  // The 32-bit seconds wrap to 0 when an era ends. A value below the pivot is taken to lie in the
  // next era and gets the lost 2^32 back.
  if (seconds < kEraPivot) fullSeconds += std::uint64_t{1} << 32;
  // The fraction counts units of 2^-32 s: 0x80000000 * 1000 >> 32 is 500 ms. The product fits in
  // 64 bits, and the result is rounded down to at most 999.
  const std::uint64_t milliseconds = fullSeconds * 1000u + ((std::uint64_t{fraction} * 1000u) >> 32);
  // Both sides are made signed before the subtraction, so a time before 1970 comes out negative
  // instead of wrapping.
  const auto sinceUnix = static_cast<std::int64_t>(milliseconds) -
                         static_cast<std::int64_t>(kUnixEpochInNtpSeconds * 1000u);
  NtpResult result;
  result.time = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(sinceUnix)));
  return result;
}

NtpResult NtpClient::QueryNow(const std::string& host, std::uint16_t port, int timeoutMs, int dnsTimeoutMs,
                              const std::atomic<bool>* cancel) {
  // Name resolution has its own time-out, which is spent before timeoutMs begins to count.
  const DnsResult resolved = DnsResolver::ResolveNow(host, port, AF_UNSPEC, SOCK_DGRAM, dnsTimeoutMs);
  if (!resolved.ok()) return Failure(NtpError::ResolveFailed, resolved.message);
  const DnsAddress& server = resolved.addresses.front();

  Socket socket(::socket(server.family, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (socket.fd() < 0) return Failure(NtpError::NetworkError, ErrnoText("socket"));
  // Split into seconds and microseconds: 1500 ms becomes 1 s and 500000 µs.
  timeval sendTimeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
  // Connecting makes the kernel drop datagrams from anyone but the server, and report a refused port.
  if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&server.address), server.length) != 0)
    return Failure(NtpError::NetworkError, ErrnoText("connect"));
  const std::uint64_t origin = RandomTransmitTime();
  const auto request = BuildRequest(origin);
  const ssize_t sent = send(socket.fd(), request.data(), request.size(), 0);
  if (sent != static_cast<ssize_t>(request.size())) {
    // This is how send reports that SO_SNDTIMEO ran out, so it counts as a time-out and not as a
    // network error.
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Failure(NtpError::Timeout, "send timed out");
    return Failure(NtpError::NetworkError, ErrnoText("send"));
  }

  // Waits in short slices, so that a query nobody wants any more (the program is closing) ends early.
  constexpr int kSliceMs = 20;
  int ready = 0;
  // The last slice is cut to what is left: a time-out of 50 ms waits 20, 20 and 10. The loop also
  // ends when poll fails, as ready is then negative.
  for (int waited = 0; ready == 0 && waited < timeoutMs; waited += kSliceMs) {
    // Reported as a time-out for want of an error of its own; a cancelled request no longer calls
    // its callback anyway.
    if (cancel && cancel->load()) return Failure(NtpError::Timeout, "cancelled");
    pollfd wait{socket.fd(), POLLIN, 0};
    ready = poll(&wait, 1, std::min(kSliceMs, timeoutMs - waited));
  }
  if (ready == 0) return Failure(NtpError::Timeout, "no reply in " + std::to_string(timeoutMs) + " ms");
  if (ready < 0) return Failure(NtpError::NetworkError, ErrnoText("poll"));
  // One byte more than a packet, so that a long reply shows as one.
  std::array<std::uint8_t, kPacketSize + 1> reply{};
  // Does not block: poll can report a datagram that the kernel then discards, and a plain recv
  // would wait on past the time-out. A refused port also shows up here, as an error.
  const ssize_t received = recv(socket.fd(), reply.data(), reply.size(), MSG_DONTWAIT);
  if (received < 0) return Failure(NtpError::NetworkError, ErrnoText("recv"));
  return ParseReply(std::span<const std::uint8_t>(reply.data(), static_cast<std::size_t>(received)), origin);
}

NtpClient::NtpClient(NetConfig config) : config_(std::move(config)) {
  workers_ = std::make_unique<WorkerPool>(1);
}

NtpClient::~NtpClient() {
  // Sets the cancel flags before the pool goes, so that a query waiting for its reply gives up at
  // the next slice.
  tracker_.CancelAll();
  workers_.reset();
}

std::shared_ptr<NetRequest<NtpResult>> NtpClient::Query(Callback done) {
  return Query(config_.ntpServer, config_.ntpPort, std::move(done));
}

std::shared_ptr<NetRequest<NtpResult>> NtpClient::Query(const std::string& host, std::uint16_t port, Callback done) {
  auto request = std::make_shared<NetRequest<NtpResult>>(std::move(done));
  tracker_.Track(request);
  // The time-outs are copied into the job and QueryNow is static, so the job uses nothing of the
  // client itself.
  workers_->Submit([request, host, port, timeout = config_.ntpTimeoutMs, dnsTimeout = config_.dnsTimeoutMs] {
    request->Deliver(QueryNow(host, port, timeout, dnsTimeout, &request->cancelFlag()));
  });
  return request;
}

std::shared_ptr<NetRequest<NtpResult>> NtpClient::Query(const std::string& host, std::uint16_t port,
                                                        Callback onSuccess, Callback onFailure) {
  return Query(host, port, [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const NtpResult& r) {
    if (r.ok()) {
      if (onSuccess) onSuccess(r);
    } else if (onFailure) {
      onFailure(r);
    }
  });
}

}  // namespace engine::net
