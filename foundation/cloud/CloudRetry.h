#pragma once
// Retries a start-up step that needs the cloud (the store's load, the remote-values fetch): 5 s after the first
// failure, the delay doubling after each further failure up to 5 min, and at once when connectivity comes back
// (ConnectivityRestored). The delays run on the host's delayed calls; a retry ends with its host.
//
//   retry_ = std::make_unique<CloudRetry>(*this, "RetryLoad", [this] { Load(); });
//   ... on failure: retry_->Failed();   on success: retry_->Succeeded();

#include <functional>
#include <string>

#include "platform/engine/Event.h"

namespace engine {
class Behaviour;
}

class CloudRetry {
 public:
  static constexpr double kFirstDelaySeconds = 5.0;
  static constexpr double kMaxDelaySeconds = 300.0;

  // Raised by the connectivity check when the network answers again: every waiting retry runs at once.
  static engine::Event<> ConnectivityRestored;

  CloudRetry(engine::Behaviour& host, std::string name, std::function<void()> attempt);

  // Schedules the next attempt after the current delay, then doubles the delay (up to the maximum).
  void Failed();
  // Ends the waiting and starts the next failure over at the first delay.
  void Succeeded();

  bool waiting() const { return waiting_; }
  // The delay the next failure waits.
  double nextDelay() const { return delay_; }
  int attempts() const { return attempts_; }

 private:
  void Attempt();

  engine::Behaviour& host_;
  std::string name_;
  std::function<void()> attempt_;
  double delay_ = kFirstDelaySeconds;
  bool waiting_ = false;
  int attempts_ = 0;
  engine::Subscription connectivity_;
};
