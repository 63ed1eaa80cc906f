/*
 * Queues GET requests on a worker pool and reports the answers through request handles. All forms
 * end in the Get that takes options: it creates and tracks the request, fills in open limits and
 * submits a job that runs HttpTransfer::Perform. Probe and the two-callback form wrap their
 * callbacks and pass through it.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>

namespace engine::net {

HttpClient::HttpClient(NetConfig config) : config_(std::move(config)) {
  HttpTransfer::GlobalInit();
  workers_ = std::make_unique<WorkerPool>(config_.workerThreads);
}

HttpClient::~HttpClient() {
  tracker_.CancelAll();
  workers_.reset();  // waits for running transfers, which stop at the next progress call
}

HttpRequestOptions HttpClient::Resolve(HttpRequestOptions options) const {
  // Written as a negated comparison so that NaN, like 0 and negative values, takes the configured
  // time-out.
  if (!(options.timeoutSeconds > 0.0)) options.timeoutSeconds = config_.httpTimeoutSeconds;
  if (!(options.connectTimeoutSeconds > 0.0)) options.connectTimeoutSeconds = config_.connectTimeoutSeconds;
  // Runs after both defaults are in: a request with 2 s in all and a configured 5 s for connecting
  // gets 2 s for both.
  options.connectTimeoutSeconds = std::min(options.connectTimeoutSeconds, options.timeoutSeconds);
  if (options.maxBytes == 0) options.maxBytes = config_.maxResponseBytes;
  return options;
}

std::shared_ptr<HttpRequest> HttpClient::Get(HttpRequestOptions options, Callback done) {
  auto request = std::make_shared<HttpRequest>(std::move(done));
  tracker_.Track(request);
  // Resolve runs here, on the calling thread, so the job carries finished options and does not
  // touch config_.
  workers_->Submit([request, options = Resolve(std::move(options))] {
    // A request cancelled while still queued skips the transfer but is delivered all the same, so
    // that isDone() turns true for anyone waiting on it.
    if (request->isCancelled()) {
      HttpResponse cancelled;
      cancelled.error = "cancelled";
      request->Deliver(std::move(cancelled));
      return;
    }
    HttpResponse response;
    try {
      response = HttpTransfer::Perform(options, &request->cancelFlag());
    } catch (const std::exception& error) {  // answered all the same, as a failure
      response = HttpResponse{};
      response.error = error.what();
    }
    request->Deliver(std::move(response));
  });
  return request;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, Callback done) {
  HttpRequestOptions options;
  options.url = url;
  return Get(std::move(options), std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, Callback onSuccess, Callback onFailure) {
  return Get(url, [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const HttpResponse& response) {
    if (response.ok()) {
      if (onSuccess) onSuccess(response);
    } else if (onFailure) {
      onFailure(response);
    }
  });
}

std::shared_ptr<HttpRequest> HttpClient::Probe(const std::string& url, double timeoutSeconds,
                                               std::optional<std::string> expectedBody, std::function<void(bool)> done) {
  HttpRequestOptions options;
  options.url = url;
  options.timeoutSeconds = timeoutSeconds;
  return Get(std::move(options), [expectedBody = std::move(expectedBody), done = std::move(done)](const HttpResponse& r) {
    // Stricter than ok(), which accepts a status below 400: an answer of 204 is a success but not
    // "up".
    const bool up = r.ok() && r.status == 200 && (!expectedBody || r.body == *expectedBody);
    if (done) done(up);
  });
}

}  // namespace engine::net
