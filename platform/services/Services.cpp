/*
 * Builds the services around one shared journal and links the instances in a chain, the newest
 * reachable through current and the one before it through previous_. The journal is created first
 * because every service is given a reference to it, and it is destroyed last for the same reason.
 */
#include "platform/services/Services.h"

#include <stdexcept>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/ReportSections.h"

namespace engine::services {

namespace {
// Not owning: an instance enters itself at the end of its constructor and leaves in its
// destructor.
Services* current = nullptr;
}

Services::Services(ServiceSettings settings, std::filesystem::path dataFolder) {
  if (dataFolder.empty()) dataFolder = Application::persistentDataPath();
  journal_ = std::make_unique<Journal>(dataFolder / Journal::kFileName);
  analytics_ = std::make_unique<Analytics>(*journal_, settings.analytics);
  crashReports_ = std::make_unique<CrashReports>(*journal_);
  attribution_ = std::make_unique<Attribution>(*journal_);
  social_ = std::make_unique<SocialSdk>(*journal_, settings.social);
  ads_ = std::make_unique<AdsMediation>(*journal_, settings.ads);
  purchases_ = std::make_unique<InAppPurchases>(*journal_, settings.purchases, dataFolder / InAppPurchases::kStateFile);
  notifications_ = std::make_unique<LocalNotifications>(*journal_, dataFolder / LocalNotifications::kStateFile,
                                                      settings.notifications);
  review_ = std::make_unique<InAppReview>(*journal_, settings.review);
  update_ = std::make_unique<InAppUpdate>(*journal_, settings.update);
  share_ = std::make_unique<ShareSheet>(*journal_);
  os_ = std::make_unique<OperatingSystem>(*journal_, settings.os);
  // Done once every service exists, so if one of their constructors throws, current still names
  // the earlier instance.
  previous_ = current;
  current = this;
  // The callbacks capture nothing and look up the current instance when the report is made, so
  // they may outlive this one; with none running the section is empty.
  ReportSections::Add("analytics", [] {
    const Services* running = TryCurrent();
    return running ? running->AnalyticsReport() : nlohmann::json::array();
  });
  ReportSections::Add("store", [] {
    const Services* running = TryCurrent();
    return running ? running->StoreReport() : nlohmann::json::object();
  });
}

Services::~Services() {
  // Instances should end in reverse order of creation, since previous_ is a plain pointer.
  if (current == this) current = previous_;
  // The services go first (the analytics workers are joined), the journal they write to last.
  os_.reset();
  share_.reset();
  update_.reset();
  review_.reset();
  notifications_.reset();
  purchases_.reset();
  ads_.reset();
  social_.reset();
  attribution_.reset();
  crashReports_.reset();
  analytics_.reset();
}

nlohmann::json Services::StoreReport() const {
  nlohmann::json urls = nlohmann::json::array();
  for (const auto& url : os_->openedUrls()) urls.push_back(url);
  return {{"review", journal_->RunCalls("review")}, {"update", journal_->RunCalls("update")}, {"openedUrls", urls}};
}

Services& Services::Current() {
  if (!current) throw std::logic_error("no services are running");
  return *current;
}

Services* Services::TryCurrent() { return current; }

}  // namespace engine::services
