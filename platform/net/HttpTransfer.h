#pragma once
// One blocking GET through libcurl (http, https and file:// addresses). Worker threads call it; game code
// uses HttpClient, which delivers on the main thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::net {

enum class HttpResult {
  Success,       // an answer with a status below 400 (a file:// read counts as 200)
  NetworkError,  // no answer: refused, unreachable, time-out, name not found, too large, cancelled
  HttpError,     // an answer with status 400 or above (a missing file:// file counts as 404)
};

const char* HttpResultName(HttpResult result);

struct HttpRequestOptions {
  std::string url;
  double timeoutSeconds = 0.0;     // 0 or less: the configured default. There is always a time-out.
  double connectTimeoutSeconds = 0.0;
  std::size_t maxBytes = 0;        // 0: the configured default. A longer answer is a network error.
  // Folders that a file:// address may read from (after "..", links and %-escapes are resolved); anything
  // else answers HTTP 403. Empty: the content folder.
  std::vector<std::filesystem::path> fileRoots;
};

struct HttpResponse {
  HttpResult result = HttpResult::NetworkError;
  long status = 0;  // 0 when there was no answer
  std::string body; // raw bytes
  std::string error;

  bool ok() const { return result == HttpResult::Success; }
  const std::string& text() const { return body; }
  std::vector<std::uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

class HttpTransfer {
 public:
  // Options must carry resolved (positive) time-outs and limits. The cancel flag may be null.
  static HttpResponse Perform(const HttpRequestOptions& options, const std::atomic<bool>* cancel);
  static void GlobalInit();
};

}  // namespace engine::net
