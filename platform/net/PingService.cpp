/*
 * Routes each ping either to a Pinger or to a canned answer, depending on answer_ at the moment of
 * the call. Canned successes and refusals are handed to Deliver before Ping returns, while silent
 * pings wait in silent_ until TimeOutDue finds them due at the end of a frame.
 */
#include "platform/net/PingService.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/time/Time.h"

namespace engine::net {

namespace {
constexpr auto Failure = &PingResult::Failure;
}  // namespace

PingService::PingService(NetConfig config, PingAnswer answer) : config_(std::move(config)), answer_(answer) {}

PingService::~PingService() { tracker_.CancelAll(); }

std::optional<PingAnswer> PingService::ParseAnswer(std::string_view text) {
  for (PingAnswer answer : {PingAnswer::System, PingAnswer::Answer, PingAnswer::Refuse, PingAnswer::Silent})
    if (text == AnswerName(answer)) return answer;
  return std::nullopt;
}

const char* PingService::AnswerName(PingAnswer answer) {
  switch (answer) {
    case PingAnswer::System: return "system";
    case PingAnswer::Answer: return "answer";
    case PingAnswer::Refuse: return "refuse";
    case PingAnswer::Silent: return "silent";
  }
  return "?";
}

std::shared_ptr<PingService::Request> PingService::Ping(const std::string& host, int timeoutMs, Pinger::Callback done) {
  const int timeout = timeoutMs > 0 ? timeoutMs : config_.pingTimeoutMs;
  if (answer_ == PingAnswer::System) {
    // Made on demand, because a Pinger starts worker threads that the canned answers do not need.
    if (!system_) system_ = std::make_unique<Pinger>(config_);
    return system_->Ping(host, timeout, std::move(done));
  }
  auto request = std::make_shared<Request>(std::move(done));
  tracker_.Track(request);
  switch (answer_) {
    case PingAnswer::Answer:
      request->Deliver(PingResult{});
      break;
    case PingAnswer::Refuse:
      request->Deliver(Failure(PingError::NetworkError, host + " cannot be reached"));
      break;
    default:
      // The clock runs in seconds and the time-out in milliseconds: 1500 ms falls due at now +
      // 1.5.
      silent_.push_back({request, Time::unscaledTime() + timeout / 1000.0, timeout});
      // One subscription serves all silent pings.
      if (!frameEnded_) {
        if (Engine* engine = Engine::TryCurrent()) frameEnded_ = engine->frameEnded.Subscribe([this] { TimeOutDue(); });
      }
      break;
  }
  return request;
}

void PingService::TimeOutDue() {
  const double now = Time::unscaledTime();
  // Moves the due pings to the tail in the order they were asked for, so that a single erase
  // removes them after delivery.
  auto due = std::stable_partition(silent_.begin(), silent_.end(),
                                   [now](const Silent& waiting) { return !Time::IsDue(now, waiting.due); });
  for (auto it = due; it != silent_.end(); ++it)
    it->request->Deliver(Failure(PingError::Timeout, "no echo reply in " + std::to_string(it->timeoutMs) + " ms"));
  silent_.erase(due, silent_.end());
}

}  // namespace engine::net
