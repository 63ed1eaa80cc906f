#pragma once
// Server time over NTP: one 48-byte client request over UDP, one reply, with time-outs on resolving, sending
// and receiving. The request carries a random transmit time, which the reply must give back as its origin
// time, so that a forged or stale datagram is not taken. A reply is accepted only when it is exactly 48 bytes,
// in server mode, of version 3 or 4, without the "unsynchronised" leap indicator, with a stratum from 1 to
// 15, a root distance (root delay / 2 + root dispersion) below 16 s, a non-zero reference time, a non-zero
// transmit time and a receive time not after it; transmit seconds below the era pivot count in the next
// NTP era.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/net/NetConfig.h"
#include "platform/net/NetRequest.h"
#include "platform/net/RequestTracker.h"
#include "platform/net/WorkerPool.h"

namespace engine::net {

enum class NtpError {
  None,
  ResolveFailed,  // no address for the server name, or the look-up timed out
  NetworkError,   // socket, send or receive failed (a refused port, say)
  Timeout,        // no reply in time
  WrongSize,      // the reply is not 48 bytes
  NotServerMode,
  BadStratum,     // 0 (kiss-o'-death) or 16 and above (unsynchronised)
  ZeroTransmitTime,
  Unsynchronised,        // leap indicator 3: the server's clock is not set
  BadVersion,            // neither 3 nor 4
  OriginMismatch,        // the origin time is not the transmit time of our request
  RootDistance,          // root delay / 2 + root dispersion of 16 s or more
  ZeroReferenceTime,     // the server's clock was never set
  ReceiveAfterTransmit,  // the server says it answered before it received
};

const char* NtpErrorName(NtpError error);

struct NtpResult {
  NtpError error = NtpError::None;
  std::string message;
  std::chrono::system_clock::time_point time{};  // the server's transmit time, UTC
  bool ok() const { return error == NtpError::None; }
};

class NtpClient {
 public:
  using Callback = std::function<void(const NtpResult&)>;
  static constexpr std::size_t kPacketSize = 48;
  // Seconds since 1900 below this belong to era 1 (from 2036-02-07 on).
  static constexpr std::uint32_t kEraPivot = 0x80000000u;
  static constexpr std::uint64_t kUnixEpochInNtpSeconds = 2208988800ull;

  explicit NtpClient(NetConfig config = {});
  ~NtpClient();
  NtpClient(const NtpClient&) = delete;
  NtpClient& operator=(const NtpClient&) = delete;

  // Asks the configured server and port.
  std::shared_ptr<NetRequest<NtpResult>> Query(Callback done);
  std::shared_ptr<NetRequest<NtpResult>> Query(const std::string& host, std::uint16_t port, Callback done);
  std::shared_ptr<NetRequest<NtpResult>> Query(const std::string& host, std::uint16_t port, Callback onSuccess,
                                               Callback onFailure);

  // Root delay / 2 + root dispersion at or above this, in seconds, is too far from a true clock to trust.
  static constexpr double kMaxRootDistanceSeconds = 16.0;

  // The request: byte 0 = 0x1B (no leap warning, version 3, client mode), `transmit` (a random 64-bit NTP
  // time) in the transmit field, zero elsewhere.
  static std::array<std::uint8_t, kPacketSize> BuildRequest(std::uint64_t transmit);
  // A fresh random transmit time for a request (never zero).
  static std::uint64_t RandomTransmitTime();
  // Validates a reply to the request that carried `origin` and reads its transmit time.
  static NtpResult ParseReply(std::span<const std::uint8_t> reply, std::uint64_t origin);
  // Blocking form for worker threads; the wait for the reply ends early once `cancel` is set.
  static NtpResult QueryNow(const std::string& host, std::uint16_t port, int timeoutMs, int dnsTimeoutMs,
                            const std::atomic<bool>* cancel = nullptr);

 private:
  NetConfig config_;
  RequestTracker tracker_;
  std::unique_ptr<WorkerPool> workers_;
};

}  // namespace engine::net
