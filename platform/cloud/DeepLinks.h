#pragma once
// Deep links. Received links (engine::Application::ReceiveLink: the command line's --link and the driver's
// link command) reach subscribers on the main thread in a later frame; a link that arrives before anyone
// listens waits for the first subscriber. Short links are built locally on a worker thread and remembered in
// the data folder, so a short link received later resolves to the link it wraps.
//
// Test controls: fail or cancel the next N short links, latency in frames.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/config/CloudConfig.h"
#include "platform/cloud/CloudResults.h"
#include "platform/cloud/Delivery.h"
#include "platform/engine/Event.h"

namespace engine::cloud {

class WorkerThread;

struct ShortLinkRequest {
  std::string link;             // the deep link itself (http or https)
  std::string domainUriPrefix;  // https address the short links live under
  std::string androidPackageName;
  std::string iosBundleId;
  std::string appStoreId;
  std::string imageUrl;
  std::string title;
  std::string description;
  bool shortPath = true;  // a 4-character path; otherwise a 17-character one that is hard to guess
};

struct ShortLinkResult {
  TaskStatus status = TaskStatus::Completed;
  std::string error;
  std::string shortLink;
  std::string longLink;
};

class DeepLinks {
 public:
  using LinkHandler = std::function<void(const std::string& url)>;
  using ShortLinkCallback = std::function<void(const ShortLinkResult&)>;

  static constexpr std::size_t kMaxLinkLength = 4096;

  explicit DeepLinks(CloudConfig config);
  ~DeepLinks();

  static DeepLinks& DefaultInstance();

  [[nodiscard]] Subscription SubscribeLinkReceived(LinkHandler handler);
  void BuildShortLink(ShortLinkRequest request, ShortLinkCallback done);
  // The link a short link built here wraps.
  std::optional<std::string> Resolve(const std::string& shortLink) const;
  // Shut down: links and answers not delivered yet are dropped, later links are not listened to, and every
  // later short link faults.
  void Close();

  // The percent-decoded value of a query parameter ("refuid" of "https://a/?refuid=u1"), nothing when absent.
  static std::optional<std::string> QueryParameter(const std::string& url, const std::string& name);
  static std::string PercentEncode(const std::string& text);
  // An absolute link of printable characters, at most kMaxLinkLength long.
  static bool IsAcceptableLink(const std::string& url);
  static bool IsTooLong(const std::string& url) { return url.size() > kMaxLinkLength; }

  // Test controls.
  void FailNext(int count, std::string message = "Scripted short link failure");
  void CancelNext(int count);
  void SetLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }

 private:
  void OnLinkActivated(const std::string& url);
  void DeliverPending();
  void Load();
  void Persist() const;

  CloudConfig config_;
  Event<const std::string&> linkReceived_;
  std::deque<std::string> pendingLinks_;
  std::map<std::string, std::string> shortLinks_;  // short link -> wrapped link
  std::deque<std::pair<TaskStatus, std::string>> scripted_;
  int latencyFrames_ = 0;
  bool closed_ = false;
  Subscription activation_;
  Delivery::Token token_ = Delivery::MakeToken();
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace engine::cloud
