/*
 * Performs one blocking GET with libcurl and sorts the outcome into success, HTTP error or network
 * error. Perform parses the address with curl's URL API, checks a file address against the
 * permitted folders, sets up the handle, runs it and maps the curl code and status to an
 * HttpResponse. Meanwhile curl calls Write to collect the body in a Sink and Progress to look at
 * the cancel flag. The response, the Sink and the parsed address stay on Perform's stack for the
 * whole transfer, because curl holds plain pointers to them.
 */
#include "platform/net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/engine/runtime/Application.h"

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

// Called by curl for each piece of the body; returning anything but the full length ends the
// transfer. A piece that would pass the limit is refused whole: with a limit of 10 and 8 bytes
// stored, 2 more fit, while 3 more set tooLarge and add nothing.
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

// A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// "cancelled". A null flag means the transfer cannot be cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel != nullptr && cancel->load() ? 1 : 0;
}

long ToMilliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// Copies one part out of the parsed address and frees curl's string. A missing host leaves ok true
// with an empty value, since a file address may have none; other failures clear ok.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags, bool& ok) {
  char* text = nullptr;
  const CURLUcode code = curl_url_get(url, part, &text, flags);
  std::string value = code == CURLUE_OK && text ? text : "";
  curl_free(text);
  ok = code == CURLUE_OK || code == CURLUE_NO_HOST;
  return value;
}

// The address as the transfer will read it: curl's own parser decides the scheme, so that every form of a
// file address ("file:///p", "file:/p", "FILE://localhost/p" ...) is known for one. For a file address,
// `filePath` is the decoded local path; it stays empty when the address names another host or holds a
// broken escape or a NUL.
struct ParsedAddress {
  UrlHandle url{nullptr, &curl_url_cleanup};
  bool file = false;
  std::optional<std::filesystem::path> filePath;
};

std::optional<ParsedAddress> ParseAddress(const std::string& text) {
  ParsedAddress parsed;
  parsed.url.reset(curl_url());
  // Guessing the scheme lets an address without one, such as "example.test/time", be read as a web
  // address instead of being refused.
  if (!parsed.url || curl_url_set(parsed.url.get(), CURLUPART_URL, text.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK)
    return std::nullopt;
  bool ok = false;
  std::string scheme = UrlPart(parsed.url.get(), CURLUPART_SCHEME, 0, ok);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  parsed.file = scheme == "file";
  if (!parsed.file) return parsed;
  const std::string host = UrlPart(parsed.url.get(), CURLUPART_HOST, 0, ok);
  // From here on an early return leaves file true and filePath unset, which Perform answers with
  // 403.
  if (!ok || (!host.empty() && host != "localhost")) return parsed;
  const std::string path = UrlPart(parsed.url.get(), CURLUPART_PATH, CURLU_URLDECODE, ok);
  if (!ok || path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return parsed;
  parsed.filePath = std::filesystem::path(path);
  return parsed;
}

// Compares whole path components after links and ".." are resolved. With the root /data/content,
// /data/content/a.txt matches, but /data/content2/a.txt does not, although its text begins the
// same way. The weak form accepts a path that does not exist, so a missing file inside a root gets
// through to its 404. A root that cannot be resolved is passed over.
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
  // Both the HttpClient constructor and Perform come through here, possibly on several threads;
  // call_once runs the set-up once and makes the others wait for it.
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
  const auto address = ParseAddress(options.url);
  if (!address) {
    response.error = "the address cannot be read";  // not repeated: it may carry a token
    return response;
  }
  const bool file = address->file;
  if (file) {
    const auto roots = options.fileRoots.empty() ? std::vector<std::filesystem::path>{Application::contentPath()}
                                                 : options.fileRoots;
    const auto& path = address->filePath;
    if (!path || !UnderOneOf(*path, roots)) {
      response.result = HttpResult::HttpError;
      response.status = 403;
      response.error = "HTTP/1.1 403 Forbidden: the file address is outside the folders it may read";
      return response;
    }
  }
  char errorText[CURL_ERROR_SIZE] = {};
  // The floor of 1 matters for the size option below as well, where curl takes 0 as no limit.
  Sink sink{&response.body, std::max<std::size_t>(1, options.maxBytes)};
  CURL* handle = curl.get();
  // The very address that was checked above, not a second reading of the text.
  curl_easy_setopt(handle, CURLOPT_CURLU, address->url.get());
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its time-outs, which would disturb the other threads of the
  // process.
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
  // Refuses an answer whose announced length is too large before its body is read. Write enforces
  // the same limit on answers that announce no length.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  // Progress is not called at all unless this is switched off, and cancelling depends on it.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "rackshot");

  const CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK) {
    // Drops whatever arrived before the failure, so that a partial body is not taken for an
    // answer.
    response.body.clear();
    if (file && code == CURLE_FILE_COULDNT_READ_FILE) {
      response.result = HttpResult::HttpError;
      response.status = 404;
      response.error = "HTTP/1.1 404 Not Found";
      return response;
    }
    response.result = HttpResult::NetworkError;
    // The flag is needed because curl reports a refusal by Write as a general write error.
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
  // A file read has no status line, so curl reports 0; left alone it would end in the "no status"
  // branch.
  if (file) status = 200;
  response.status = status;
  // Redirects have been followed by now, so this is the status of the last answer. The body of an
  // error answer is kept for the caller.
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
