#pragma once
// Pings as the settings ask for them: through the system's ICMP echo (Pinger), or by a stand-in that answers
// as it is told, for machines that do not allow echo sockets and for tests:
//   Answer  - an echo reply, on the next frame;
//   Refuse  - a failure at once (as a host that cannot be reached), on the next frame;
//   Silent  - no reply: a Timeout once the ping's time-out has passed on the engine's unscaled clock.
// Every ping is answered exactly once, on the main thread and on a later frame, unless it is cancelled.
// Destroying the service cancels what is still outstanding.
//
//   engine::net::PingService ping(config, engine::net::PingAnswer::Silent);
//   ping.Ping("rackshot.example", 1000, [](const engine::net::PingResult& r) { ... });

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/net/NetConfig.h"
#include "platform/net/NetRequest.h"
#include "platform/net/Pinger.h"
#include "platform/net/RequestTracker.h"

namespace engine::net {

enum class PingAnswer { System, Answer, Refuse, Silent };

class PingService {
 public:
  using Request = NetRequest<PingResult>;

  PingService(NetConfig config, PingAnswer answer);
  ~PingService();
  PingService(const PingService&) = delete;
  PingService& operator=(const PingService&) = delete;

  // "system", "answer", "refuse" or "silent".
  static std::optional<PingAnswer> ParseAnswer(std::string_view text);
  static const char* AnswerName(PingAnswer answer);

  PingAnswer answer() const { return answer_; }
  // Pings asked for from now on answer this way.
  void SetAnswer(PingAnswer answer) { answer_ = answer; }

  // timeoutMs of 0 or less takes the configured one.
  std::shared_ptr<Request> Ping(const std::string& host, int timeoutMs, Pinger::Callback done);

 private:
  struct Silent {
    std::shared_ptr<Request> request;
    double due = 0.0;
    int timeoutMs = 0;
  };
  void TimeOutDue();

  NetConfig config_;
  PingAnswer answer_;
  std::unique_ptr<Pinger> system_;  // made for the first system ping
  std::vector<Silent> silent_;
  RequestTracker tracker_;  // the stand-in's answers
  Subscription frameEnded_;
};

}  // namespace engine::net
