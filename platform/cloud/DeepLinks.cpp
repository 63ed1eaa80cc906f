/*
 * Holds received links until someone listens, and builds short links that are remembered in a map
 * and a JSON file. A received link is checked, unwrapped if it is a known short link, queued and
 * delivered by a posted task. A build request is checked and composed on the worker, then gets its
 * code and is saved on the main thread. The token ties posted work to this object's life, so
 * closing and destruction give it up before stopping the worker.
 */
#include "platform/cloud/DeepLinks.h"

#include "platform/cloud/WorkerThread.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonFile.h"
#include "platform/engine/text/Url.h"

namespace engine::cloud {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "%41" into 4 * 16 + 1 = 65, the letter A, and a plus into a space. An incomplete or
// non-hex escape is copied unchanged, so "100%" stays "100%".
std::string PercentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A path code from the link's hash: the same link gives the same code; salt moves it on a collision.
std::string Code(const std::string& link, std::size_t length, int salt) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t hash = 1469598103934665603ull ^ static_cast<std::uint64_t>(salt);
  auto mix = [&](unsigned char c) {
    hash ^= c;
    hash *= 1099511628211ull;
  };
  for (unsigned char c : link) mix(c);
  std::string code;
  while (code.size() < length) {
    // Mixing in the position changes the hash for each character; without it the code would repeat
    // one letter.
    mix(static_cast<unsigned char>(code.size()));
    // 62 counts the letters and digits without the array's closing zero.
    code.push_back(kAlphabet[(hash >> 17) % 62]);
  }
  return code;
}

}  // namespace

DeepLinks::DeepLinks(CloudConfig config)
    : config_(std::move(config)),
      latencyFrames_(config_.linkLatencyFrames),
      worker_(std::make_unique<WorkerThread>("deep links", config_.waitForWorkers)) {
  // Loaded before the opening link is handled, because Resolve needs the saved map to unwrap it.
  Load();
  // The link the program was opened with, when it came before this service started.
  if (!Application::absoluteURL().empty()) OnLinkActivated(Application::absoluteURL());
  activation_ = Application::deepLinkActivated.Subscribe([this](const std::string& url) { OnLinkActivated(url); });
}

DeepLinks::~DeepLinks() {
  // The subscription goes first so no new link comes in, then the token, so that jobs which have
  // not locked it yet return without posting.
  activation_.Reset();
  token_.reset();
  worker_->Stop();
}

bool DeepLinks::IsAcceptableLink(const std::string& url) {
  if (url.empty() || IsTooLong(url)) return false;
  for (char c : url) {
    // Compared as unsigned, so bytes from 0x80 up, as in UTF-8 text, pass instead of counting as
    // negative control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  const auto colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i)
    if (!(std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' || url[i] == '-' || url[i] == '.'))
      return false;
  return true;
}

// Splits at "&" and "=" before decoding, so encoded separators stay inside a value. The first
// match wins; "a=" gives an empty string, while a bare "a" is skipped.
std::optional<std::string> DeepLinks::QueryParameter(const std::string& url, const std::string& name) {
  const auto question = url.find('?');
  if (question == std::string::npos) return std::nullopt;
  // Cuts off the fragment: in "?x=1&refuid=u%201#top" the query ends before "#", and refuid gives
  // "u 1".
  const auto hash = url.find('#', question);
  const std::string query = url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
  std::size_t start = 0;
  // start may equal the size, for an empty query or one ending in "&"; substr then gives an empty
  // part.
  while (start <= query.size()) {
    const auto amp = query.find('&', start);
    const std::string part = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    const auto equals = part.find('=');
    if (equals != std::string::npos && PercentDecode(part.substr(0, equals)) == name)
      return PercentDecode(part.substr(equals + 1));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return std::nullopt;
}

std::string DeepLinks::PercentEncode(const std::string& text) { return Url::PercentEncode(text); }

Subscription DeepLinks::SubscribeLinkReceived(LinkHandler handler) {
  auto subscription = linkReceived_.Subscribe(std::move(handler));
  // Posted rather than raised here, so the caller holds its subscription before the first link
  // arrives.
  if (!pendingLinks_.empty()) Delivery::Post(token_, 0, [this] { DeliverPending(); });
  return subscription;
}

void DeepLinks::OnLinkActivated(const std::string& url) {
  if (IsTooLong(url)) {
    Debug::LogError("deep links: refused a received link of " + std::to_string(url.size()) +
                    " characters; a link is at most " + std::to_string(kMaxLinkLength) + " long");
    return;
  }
  if (!IsAcceptableLink(url)) {
    Debug::LogError("deep links: refused a received link that is not an absolute address of printable characters");
    return;
  }
  // A short link made here opens the link it wraps.
  auto resolved = Resolve(url);
  // Unwraps one level only: a short link that wraps another is delivered as the inner one.
  pendingLinks_.push_back(resolved ? *resolved : url);
  Delivery::Post(token_, 0, [this] { DeliverPending(); });
}

// Both conditions are tested again after each link, since a handler may unsubscribe or close the
// service. Extra posted deliveries find the queue empty and do nothing.
void DeepLinks::DeliverPending() {
  while (!pendingLinks_.empty() && linkReceived_.HasListeners()) {
    // Taken out of the queue before the handlers run, so a handler that changes the queue cannot
    // invalidate the string.
    const std::string link = std::move(pendingLinks_.front());
    pendingLinks_.pop_front();
    linkReceived_.Raise(link);
  }
}

// Matches the exact text; the same short link with a slash or parameters added is not found.
std::optional<std::string> DeepLinks::Resolve(const std::string& shortLink) const {
  auto found = shortLinks_.find(shortLink);
  if (found == shortLinks_.end()) return std::nullopt;
  return found->second;
}

void DeepLinks::FailNext(int count, std::string message) {
  // Failures and cancellations share one queue and are used up in the order they were scripted,
  // one per request.
  for (int i = 0; i < count; ++i) scripted_.emplace_back(TaskStatus::Faulted, message);
}

void DeepLinks::CancelNext(int count) {
  for (int i = 0; i < count; ++i) scripted_.emplace_back(TaskStatus::Cancelled, std::string());
}

void DeepLinks::Close() {
  activation_.Reset();
  // Renewed rather than released: pending answers lose their owner, while later refusals still
  // have a token to be delivered with. The short link map stays, so Resolve goes on working.
  token_ = Delivery::MakeToken();
  worker_->Stop();
  pendingLinks_.clear();
  closed_ = true;
}

void DeepLinks::BuildShortLink(ShortLinkRequest request, ShortLinkCallback done) {
  if (closed_) {
    Delivery::Refuse<ShortLinkResult>(token_, std::move(done));
    return;
  }
  std::optional<std::pair<TaskStatus, std::string>> scripted;
  // Taken on the calling thread, in request order. A request refused above uses up no scripted
  // outcome.
  if (!scripted_.empty()) {
    scripted = scripted_.front();
    scripted_.pop_front();
  }
  const int frames = latencyFrames_;
  // The worker part uses only its own copies and static helpers; the captured this is for the
  // posted task, which runs on the main thread.
  worker_->Run([this, request = std::move(request), scripted, frames, done = std::move(done),
                owner = std::weak_ptr<int>(token_)]() mutable {
    ShortLinkResult result;
    auto prefix = request.domainUriPrefix;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (scripted) {
      result.status = scripted->first;
      result.error = scripted->second;
    } else if (!StartsWith(prefix, "https://") || !IsAcceptableLink(prefix) ||
               prefix.find_first_of("?#", 8) != std::string::npos) {
      result = {TaskStatus::Faulted, "Invalid short link request: the domain must be an https address", "", ""};
    } else if (IsTooLong(request.link)) {
      result = {TaskStatus::Faulted,
                "Invalid short link request: the link is longer than " + std::to_string(kMaxLinkLength) + " characters",
                "", ""};
    } else if (!IsAcceptableLink(request.link) ||
               !(StartsWith(request.link, "https://") || StartsWith(request.link, "http://"))) {
      result = {TaskStatus::Faulted, "Invalid short link request: the link must be an http or https address", "", ""};
    } else {
      // The link is encoded so that its own "&" and "?" do not mix with the parameters added after
      // it; empty fields are left out.
      std::string longLink = prefix + "/?link=" + PercentEncode(request.link);
      auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) longLink += std::string("&") + key + "=" + PercentEncode(value);
      };
      add("android", request.androidPackageName);
      add("ios", request.iosBundleId);
      add("store", request.appStoreId);
      add("image", request.imageUrl);
      add("title", request.title);
      add("description", request.description);
      result.longLink = longLink;
      result.shortLink = prefix;  // the path code is chosen on the main thread, which owns the registry
    }
    // A closed or destroyed service ends the job here, and done is not called.
    auto token = owner.lock();
    if (!token) return;
    Delivery::Post(token, frames, [this, request = std::move(request), result = std::move(result),
                                   done = std::move(done)]() mutable {
      if (result.status == TaskStatus::Completed) {
        const std::size_t length = request.shortPath ? 4 : 17;
        const std::string domain = result.shortLink;
        // A candidate is taken if it is free or already wraps this link, so repeated requests
        // reuse one entry. Otherwise the salt goes up, and every 8 tries the code grows: from 4,
        // salts 0 to 7 give 4 characters and 8 to 15 give 5.
        for (int salt = 0;; ++salt) {
          const std::string candidate = domain + "/" + Code(request.link, length + static_cast<std::size_t>(salt / 8), salt);
          auto found = shortLinks_.find(candidate);
          if (found == shortLinks_.end() || found->second == request.link) {
            result.shortLink = candidate;
            break;
          }
        }
        // A known short link inserts nothing, so the file is written only for a new one, and
        // before done hears of it.
        if (shortLinks_.emplace(result.shortLink, request.link).second) Persist();
      }
      if (done) done(result);
    });
  });
}

void DeepLinks::Load() {
  auto json = JsonFile::Read(config_.DataFile(config_.linksFile, "cloud-links.json"));
  // A missing file or one without a JSON object at the top leaves the map empty.
  if (!json || !json->is_object()) return;
  // Entries are judged one by one, so a bad one is skipped without losing the others.
  for (const auto& [shortLink, link] : json->items())
    if (link.is_string() && IsAcceptableLink(shortLink) && IsAcceptableLink(link.get<std::string>()))
      shortLinks_[shortLink] = link.get<std::string>();
}

// Writes the whole map each time, so entries that Load skipped are gone after the next new short
// link.
void DeepLinks::Persist() const {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [shortLink, link] : shortLinks_) json[shortLink] = link;
  JsonFile::Write(config_.DataFile(config_.linksFile, "cloud-links.json"), json);
}

}  // namespace engine::cloud
