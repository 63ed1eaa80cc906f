/*
 * Turns a host name into socket addresses within a time limit. Resolve queues a job on the pool,
 * the job runs ResolveNow, and the answer goes back through the request's Deliver. ResolveNow
 * starts a detached thread for LookUp and waits on a condition variable for the result or the
 * time-out. Worker code that needs an address at once, such as NtpClient, calls ResolveNow
 * directly.
 */
#include "platform/net/DnsResolver.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine::net {

namespace {

// Shared by the waiting caller and the detached thread; done and result are touched under the
// mutex.
struct Lookup {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  DnsResult result;
};

DnsResult LookUp(const std::string& host, std::uint16_t port, int family, int socketType) {
  DnsResult result;
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_socktype = socketType;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  // The port goes in as a numeric service name, so getaddrinfo writes it into each address and
  // callers can connect without patching it in.
  const int code = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
  if (code != 0 || list == nullptr) {
    result.error = DnsError::NotFound;
    result.message = std::string("name not resolved: ") + gai_strerror(code);
    return result;
  }
  for (addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
    DnsAddress address;
    address.family = entry->ai_family;
    std::memcpy(&address.address, entry->ai_addr, entry->ai_addrlen);
    address.length = entry->ai_addrlen;
    char text[INET6_ADDRSTRLEN] = {};
    if (entry->ai_family == AF_INET)
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr, text, sizeof text);
    else if (entry->ai_family == AF_INET6)
      inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr, text, sizeof text);
    else
      continue;
    address.text = text;
    result.addresses.push_back(std::move(address));
  }
  freeaddrinfo(list);
  if (result.addresses.empty()) {
    result.error = DnsError::NotFound;
    result.message = "name not resolved: no address";
  }
  return result;
}

}  // namespace

DnsResolver::DnsResolver(NetConfig config) : config_(std::move(config)) {
  workers_ = std::make_unique<WorkerPool>(2);
}

DnsResolver::~DnsResolver() {
  // Cancelling comes first, so an answer that arrives while the pool goes down no longer reaches a
  // callback.
  tracker_.CancelAll();
  workers_.reset();
}

DnsResult DnsResolver::ResolveNow(const std::string& host, std::uint16_t port, int family, int socketType,
                                  int timeoutMs) {
  if (host.empty()) {
    DnsResult empty;
    empty.error = DnsError::EmptyName;
    empty.message = "no host name";
    return empty;
  }
  auto lookup = std::make_shared<Lookup>();
  // The helper thread owns a share of the state, so a look-up that outlives its time-out finishes harmlessly.
  std::thread([lookup, host, port, family, socketType] {
    // The slow call runs before the lock is taken: held across it, the mutex would keep wait_for
    // from returning at its time-out.
    DnsResult result = LookUp(host, port, family, socketType);
    std::lock_guard lock(lookup->mutex);
    lookup->result = std::move(result);
    lookup->done = true;
    lookup->finished.notify_all();
  }).detach();
  std::unique_lock lock(lookup->mutex);
  // The predicate covers spurious wake-ups and a look-up that finished before the wait began. A
  // time-out of 0 or less becomes 1 ms.
  if (!lookup->finished.wait_for(lock, std::chrono::milliseconds(std::max(1, timeoutMs)),
                                 [&] { return lookup->done; })) {
    DnsResult timedOut;
    timedOut.error = DnsError::Timeout;
    timedOut.message = "name resolution timed out";
    return timedOut;
  }
  return lookup->result;
}

std::shared_ptr<NetRequest<DnsResult>> DnsResolver::Resolve(const std::string& host, Callback done, int family) {
  auto request = std::make_shared<NetRequest<DnsResult>>(std::move(done));
  tracker_.Track(request);
  workers_->Submit([request, host, family, timeout = config_.dnsTimeoutMs] {
    // With SOCK_STREAM the system lists an address once instead of once per socket type; port 0 is
    // a filler, as the caller wants addresses alone.
    request->Deliver(ResolveNow(host, 0, family, SOCK_STREAM, timeout));
  });
  return request;
}

}  // namespace engine::net
