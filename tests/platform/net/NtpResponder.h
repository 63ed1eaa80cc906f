#pragma once
// A UDP responder on 127.0.0.1 that answers each datagram with a scripted reply (or stays silent). Like a
// real server it gives the request's transmit time back as the reply's origin time, unless told not to.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rackshot::testing {

class NtpResponder {
 public:
  NtpResponder() {
    socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~NtpResponder() {
    stopping_ = true;
    thread_.join();
    close(socket_);
  }

  // No reply at all when unset.
  void SetReply(std::optional<std::vector<std::uint8_t>> reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  void SetEchoOrigin(bool echo) { echoOrigin_ = echo; }
  std::uint16_t port() const { return port_; }
  int requests() const { return requests_; }
  std::vector<std::uint8_t> lastRequest() {
    std::lock_guard lock(mutex_);
    return lastRequest_;
  }

  // A well-formed server reply: version 3, mode 4, the given stratum and transmit time, received at the
  // same moment, with the clock set a second before; the origin is left zero (Serve fills it in).
  static std::vector<std::uint8_t> Reply(std::uint32_t seconds, std::uint32_t fraction, int stratum = 2, int mode = 4) {
    std::vector<std::uint8_t> packet(48, 0);
    packet[0] = static_cast<std::uint8_t>((3 << 3) | mode);
    packet[1] = static_cast<std::uint8_t>(stratum);
    Put32(packet, 16, seconds - 1);
    Put32(packet, 32, seconds);
    Put32(packet, 36, fraction);
    Put32(packet, 40, seconds);
    Put32(packet, 44, fraction);
    return packet;
  }
  static void Put32(std::vector<std::uint8_t>& packet, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) packet[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  }

 private:
  void Serve() {
    while (!stopping_) {
      pollfd wait{socket_, POLLIN, 0};
      if (poll(&wait, 1, 20) <= 0) continue;
      std::uint8_t buffer[512];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t got = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
      if (got < 0) continue;
      ++requests_;
      std::optional<std::vector<std::uint8_t>> reply;
      {
        std::lock_guard lock(mutex_);
        lastRequest_.assign(buffer, buffer + got);
        reply = reply_;
      }
      if (reply && echoOrigin_ && got == 48 && reply->size() >= 32)
        std::copy(buffer + 40, buffer + 48, reply->begin() + 24);
      if (reply) sendto(socket_, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  int socket_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> echoOrigin_{true};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::optional<std::vector<std::uint8_t>> reply_;
  std::vector<std::uint8_t> lastRequest_;
  std::thread thread_;
};

}  // namespace rackshot::testing
