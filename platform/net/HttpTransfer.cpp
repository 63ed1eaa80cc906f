#include "platform/net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/engine/Application.h"

namespace engine::net {

const char* HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::Success: return "Success";
    case HttpResult::NetworkError: return "NetworkError";
    case HttpResult::HttpError: return "HttpError";
  }
  return "?";
}

namespace {

struct Sink {
  std::string* body;
  std::size_t limit;
  bool tooLarge = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t length = size * count;
  if (sink->body->size() + length > sink->limit) {
    sink->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body->append(data, length);
  return length;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel != nullptr && cancel->load() ? 1 : 0;
}

long ToMilliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

bool IsFileAddress(const std::string& url) {
  if (url.size() < 7) return false;
  std::string scheme = url.substr(0, 7);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "file://";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local path a file:// address names, as the transfer will read it: query and fragment dropped,
// %-escapes decoded. Nothing when the address names a host or holds a broken escape or a NUL.
std::optional<std::filesystem::path> FilePathOf(const std::string& url) {
  std::string rest = url.substr(7);
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    if (i + 2 >= rest.size() || HexDigit(rest[i + 1]) < 0 || HexDigit(rest[i + 2]) < 0) return std::nullopt;
    const char decoded = static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
    if (decoded == '\0') return std::nullopt;
    path += decoded;
    i += 2;
  }
  return std::filesystem::path(path);
}

bool UnderOneOf(const std::filesystem::path& file, const std::vector<std::filesystem::path>& roots) {
  std::error_code failure;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, failure);
  if (failure) return false;
  for (const auto& root : roots) {
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, failure);
    if (failure || base.empty()) continue;
    auto [end, unused] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    (void)unused;
    if (end == base.end()) return true;
  }
  return false;
}

}  // namespace

void HttpTransfer::GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpTransfer::Perform(const HttpRequestOptions& options, const std::atomic<bool>* cancel) {
  GlobalInit();
  HttpResponse response;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    response.error = "could not start the transfer";
    return response;
  }
  const bool file = IsFileAddress(options.url);
  if (file) {
    const auto roots = options.fileRoots.empty() ? std::vector<std::filesystem::path>{Application::contentPath()}
                                                 : options.fileRoots;
    const auto path = FilePathOf(options.url);
    if (!path || !UnderOneOf(*path, roots)) {
      response.result = HttpResult::HttpError;
      response.status = 403;
      response.error = "HTTP/1.1 403 Forbidden: the file address is outside the folders it may read";
      return response;
    }
  }
  char errorText[CURL_ERROR_SIZE] = {};
  Sink sink{&response.body, std::max<std::size_t>(1, options.maxBytes)};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, options.url.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, ToMilliseconds(options.timeoutSeconds));
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                   ToMilliseconds(std::min(options.connectTimeoutSeconds, options.timeoutSeconds)));
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server may redirect to another web address, never into the local file system.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "rackshot");

  const CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK) {
    response.body.clear();
    if (file && code == CURLE_FILE_COULDNT_READ_FILE) {
      response.result = HttpResult::HttpError;
      response.status = 404;
      response.error = "HTTP/1.1 404 Not Found";
      return response;
    }
    response.result = HttpResult::NetworkError;
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
      response.error = "response too large";
    else if (code == CURLE_ABORTED_BY_CALLBACK)
      response.error = "cancelled";
    else
      response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    return response;
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (file) status = 200;
  response.status = status;
  if (status >= 400) {
    response.result = HttpResult::HttpError;
    response.error = "HTTP/1.1 " + std::to_string(status);
  } else if (status == 0) {
    response.result = HttpResult::NetworkError;
    response.error = "no status in the answer";
  } else {
    response.result = HttpResult::Success;
  }
  return response;
}

}  // namespace engine::net
