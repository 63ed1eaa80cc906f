/*
 * Serves canned answers over real sockets. One thread accepts connections and gives each its own
 * thread, which reads the request head, looks up the path, replies and closes. The mutex guards
 * the routes, the counts and the stop flag, which the test and these threads share. Routes can be
 * added while the server runs; a path without one gets a 404.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed routes, a route that never answers (until the server
// stops), request counts per path, and a way to get a port that refuses connections.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rackshot::testing {

class LoopbackHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    bool hang = false;  // read the request, then never answer
  };

  LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the system picks a free one; getsockname then tells which.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since the thread uses the listening socket at once.
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackHttpServer() {
    {
      // The flag changes under the mutex, so a hanging handler cannot miss the wake-up between
      // testing it and going to sleep.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    // The accept thread must end first: it is the one that adds to connections_, so the loop below
    // then walks a list that no longer grows.
    thread_.join();
    for (auto& connection : connections_) connection.join();
    close(listener_);
  }

  void Add(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int RequestCount(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Asking for an unseen path inserts a count of 0, so this needs the lock and cannot be const.
    return counts_[path];
  }

  // A loopback port with nobody listening: connecting to it is refused.
  static int RefusingPort() {
    int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // The port was bound but never listened on; once closed, it is left with nobody behind it.
    close(probe);
    return ntohs(address.sin_port);
  }

 private:
  void Serve() {
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
      }
      pollfd wait{listener_, POLLIN, 0};
      // Wakes at least every 20 ms, so the stop flag is seen soon even if nobody connects.
      if (poll(&wait, 1, 20) <= 0) continue;
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      connections_.emplace_back([this, client] { Handle(client); });
    }
  }

  void Handle(int client) {
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the head; a request body is not waited for. A client
    // that stays silent for two seconds or hangs up ends the loop early.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd wait{client, POLLIN, 0};
      if (poll(&wait, 1, 2000) <= 0) break;
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string path;
    if (auto start = request.find(' '); start != std::string::npos) {
      auto end = request.find(' ', start + 1);
      // In "GET /hello HTTP/1.1" the spaces are at 3 and 10, so this takes 10 - 3 - 1 = 6
      // characters from 4: "/hello".
      path = request.substr(start + 1, end - start - 1);
    }
    Route route{404, "not found", false};
    {
      std::unique_lock lock(mutex_);
      ++counts_[path];
      // The route is copied, so the reply can be sent without holding the lock.
      if (auto found = routes_.find(path); found != routes_.end()) route = found->second;
      // Waiting gives up the mutex, so other requests go on. Once released, the connection is
      // closed without a reply.
      if (route.hang) released_.wait(lock, [this] { return stopping_; });
    }
    if (!route.hang) {
      std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\nContent-Length: " +
                          std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body;
      std::size_t sent = 0;
      while (sent < reply.size()) {
        // May take only part of the reply, hence the loop. MSG_NOSIGNAL turns a client that has
        // gone into an error return instead of a signal that would end the test process.
        const ssize_t wrote = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
      }
    }
    close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> counts_;
  std::thread thread_;
  std::vector<std::thread> connections_;
};

}  // namespace rackshot::testing
