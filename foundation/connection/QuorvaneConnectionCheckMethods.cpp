/*
 * Sends one probe for an endpoint and reports the outcome through a callback. Check picks the
 * route by method: a ping is answered by the host's ping service directly, while both GET forms
 * share Get, which starts a request and leaves the waiting and judging to GETRoutine on the host.
 * The endpoint travels by value through each route, and the copy handed back differs from the one
 * sent only in isSuccess.
 */
#include "foundation/connection/QuorvaneConnectionCheckMethods.h"

#include <algorithm>
#include <cmath>

#include "foundation/connection/QuorvaneConnectionCheck.h"

namespace Quorvane::ConnectionCheck {

void QuorvaneConnectionCheckMethods::Check(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint,
                                           Callback callback) {
  // A new method needs a case here: without one the callback is never called, and the host's check
  // would wait for that answer forever.
  switch (endpoint.method) {
    case EndpointCheckMethod::Ping:
      Ping(host, std::move(endpoint), std::move(callback));
      break;
    case EndpointCheckMethod::GET:
      GetCheck(host, std::move(endpoint), std::move(callback));
      break;
    case EndpointCheckMethod::GETCheckReturnData:
      GetCheckWithDataTest(host, std::move(endpoint), std::move(callback));
      break;
  }
}

int QuorvaneConnectionCheckMethods::PingTimeoutMilliseconds(float timeout) {
  // Limited while still a double, because converting a value outside int's range is undefined. 1.5
  // s gives 1500 ms, 0.05 s gives 50 and is raised to 100, and the upper limit is ten minutes.
  const double milliseconds = std::floor(static_cast<double>(timeout) * 1000.0);
  return static_cast<int>(std::clamp(milliseconds, double{kMinimumPingMilliseconds}, 600000.0));
}

int QuorvaneConnectionCheckMethods::GetTimeoutSeconds(float timeout) {
  // Fractions are cut off first: 2.9 gives 2, while 0.5 gives 0 and is raised to 1. The upper
  // limit is 600 seconds.
  return static_cast<int>(std::clamp(std::floor(static_cast<double>(timeout)), double{kMinimumGetSeconds}, 600.0));
}

void QuorvaneConnectionCheckMethods::Ping(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint,
                                          Callback callback) {
  // Copied first, because the endpoint is moved into the callback within the same call and its
  // string could be empty by the time it is read. The float time-out survives the move.
  const std::string target = endpoint.endpointUrl;
  // The service goes with the host, and its answers still on their way with it.
  host.ping().Ping(target, PingTimeoutMilliseconds(endpoint.timeout),
                   [endpoint = std::move(endpoint), callback = std::move(callback)](const engine::net::PingResult& result) mutable {
                     endpoint.isSuccess = result.ok();
                     if (callback) callback(endpoint);
                   });
}

void QuorvaneConnectionCheckMethods::GetCheck(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint,
                                              Callback callback) {
  Get(host, std::move(endpoint), false, std::move(callback));
}

void QuorvaneConnectionCheckMethods::GetCheckWithDataTest(QuorvaneConnectionCheck& host,
                                                          EndpointCheckDefinition endpoint, Callback callback) {
  Get(host, std::move(endpoint), true, std::move(callback));
}

void QuorvaneConnectionCheckMethods::Get(QuorvaneConnectionCheck& host, EndpointCheckDefinition endpoint,
                                         bool checkBody, Callback callback) {
  engine::net::HttpRequestOptions options;
  // The options are filled before the endpoint is moved into the routine below.
  options.url = endpoint.endpointUrl;
  options.timeoutSeconds = GetTimeoutSeconds(endpoint.timeout);
  // No completion callback is given; the routine watches the shared request instead.
  auto request = host.http().Get(std::move(options), nullptr);
  host.StartCoroutine(GETRoutine(std::move(request), std::move(endpoint), checkBody, std::move(callback)));
}

// The parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once Get has returned.
engine::Routine QuorvaneConnectionCheckMethods::GETRoutine(std::shared_ptr<engine::net::HttpRequest> request,
                                                           EndpointCheckDefinition endpoint, bool checkBody,
                                                           Callback callback) {
  auto answered = [request] { return request->isDone(); };
  co_await engine::WaitUntil{answered};
  const engine::net::HttpResponse& response = request->result();
  // Other success codes, such as 204, count as failed. The body must match byte for byte, so an
  // extra line break at its end fails the data test.
  endpoint.isSuccess = response.ok() && response.status == 200 && (!checkBody || response.body == endpoint.expectedReturnData);
  if (callback) callback(endpoint);
}

}  // namespace Quorvane::ConnectionCheck
