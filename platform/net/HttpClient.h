#pragma once
// GET requests on worker threads. Every request is answered exactly once, on the main thread and on a later
// frame, unless it was cancelled. Destroying the client cancels what is still outstanding.
//
//   auto request = http.Get("https://example.test/time", [](const HttpResponse& r) { ... });
//   http.Get(url, onSuccess, onFailure);               // split by HttpResponse::ok()
//   http.Probe(url, 2.0, "OK", [](bool up) { ... });   // status 200 (and the exact body when one is given)

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpTransfer.h"
#include "platform/net/NetConfig.h"
#include "platform/net/NetRequest.h"
#include "platform/net/RequestTracker.h"
#include "platform/net/WorkerPool.h"

namespace engine::net {

using HttpRequest = NetRequest<HttpResponse>;

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(NetConfig config = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(HttpRequestOptions options, Callback done);
  std::shared_ptr<HttpRequest> Get(const std::string& url, Callback done);
  std::shared_ptr<HttpRequest> Get(const std::string& url, Callback onSuccess, Callback onFailure);
  // A connectivity probe: up when the answer has status 200 (and, when given, exactly the expected body).
  std::shared_ptr<HttpRequest> Probe(const std::string& url, double timeoutSeconds,
                                     std::optional<std::string> expectedBody, std::function<void(bool)> done);

  // Fills in the configured time-outs and size limit where the options leave them open.
  HttpRequestOptions Resolve(HttpRequestOptions options) const;
  const NetConfig& config() const { return config_; }

 private:
  NetConfig config_;
  RequestTracker tracker_;
  std::unique_ptr<WorkerPool> workers_;
};

}  // namespace engine::net
