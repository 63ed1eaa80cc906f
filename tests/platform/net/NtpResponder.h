#pragma once
// A UDP responder on 127.0.0.1 that answers each datagram with a scripted reply (or stays silent).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
  std::uint16_t port() const { return port_; }
  int requests() const { return requests_; }
  std::vector<std::uint8_t> lastRequest() {
    std::lock_guard lock(mutex_);
    return lastRequest_;
  }

  // A well-formed server reply: mode 4, the given stratum and transmit time.
  static std::vector<std::uint8_t> Reply(std::uint32_t seconds, std::uint32_t fraction, int stratum = 2, int mode = 4) {
    std::vector<std::uint8_t> packet(48, 0);
    packet[0] = static_cast<std::uint8_t>((3 << 3) | mode);
    packet[1] = static_cast<std::uint8_t>(stratum);
    for (int i = 0; i < 4; ++i) {
      packet[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
      packet[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
    return packet;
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
      if (reply) sendto(socket_, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  }

  int socket_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::optional<std::vector<std::uint8_t>> reply_;
  std::vector<std::uint8_t> lastRequest_;
  std::thread thread_;
};

}  // namespace rackshot::testing
