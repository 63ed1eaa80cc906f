#pragma once
// The probes of the connectivity check, one per EndpointCheckMethod: a ping, a GET answered with status 200,
// and a GET answered with status 200 and exactly the expected body. The callback gets a copy of the endpoint
// with isSuccess set, on a later frame, once; never after the host is gone. Every probe has a time-out.

#include <functional>
#include <memory>

#include "foundation/connection/EndpointCheckDefinition.h"
#include "platform/engine/time/Routine.h"
#include "platform/net/HttpClient.h"

namespace Quorvane::ConnectionCheck {

class QuorvaneConnectionCheck;

class QuorvaneConnectionCheckMethods {
 public:
  using Callback = std::function<void(const EndpointCheckDefinition&)>;

  // The shortest time-outs a probe waits: a shorter one would fail a working network.
  static constexpr int kMinimumPingMilliseconds = 100;
  static constexpr int kMinimumGetSeconds = 1;

  static void Check(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint, Callback callback);
  static void Ping(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint, Callback callback);
  static void GetCheck(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint, Callback callback);
  static void GetCheckWithDataTest(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint, Callback callback);

  // timeout x 1000 ms, truncated, and never below kMinimumPingMilliseconds.
  static int PingTimeoutMilliseconds(float timeout);
  // timeout in whole seconds, truncated, and never below kMinimumGetSeconds.
  static int GetTimeoutSeconds(float timeout);

 private:
  static void Get(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint, bool checkBody, Callback callback);
  // Runs on the host: waits for the answer, then judges it.
  static engine::Routine GETRoutine(std::shared_ptr<engine::net::HttpRequest> request, EndpointCheckDefinition endpoint,
                                    bool checkBody, Callback callback);
};

}  // namespace Quorvane::ConnectionCheck
