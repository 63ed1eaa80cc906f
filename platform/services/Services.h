#pragma once
// Every service stand-in of one run, sharing one journal. The latest one created is Current() while it lives.
//
//   engine::services::Services services(engine::services::ServiceSettings::FromJson(config["services"]));
//   services.analytics().LogEvent("qv_loading_fail");

#include <filesystem>
#include <memory>

#include "platform/services/store/AdsMediation.h"
#include "platform/services/telemetry/Analytics.h"
#include "platform/services/telemetry/Attribution.h"
#include "platform/services/telemetry/CrashReports.h"
#include "platform/services/store/InAppPurchases.h"
#include "platform/services/store/InAppReview.h"
#include "platform/services/store/InAppUpdate.h"
#include "platform/services/telemetry/Journal.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/OperatingSystem.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SocialSdk.h"

namespace engine::services {

class Services {
 public:
  // Journal and state files go to the data folder (the application's, unless another is given).
  explicit Services(ServiceSettings settings = {}, std::filesystem::path dataFolder = {});
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  static Services& Current();
  static Services* TryCurrent();

  Journal& journal() { return *journal_; }
  Analytics& analytics() { return *analytics_; }
  CrashReports& crashReports() { return *crashReports_; }
  Attribution& attribution() { return *attribution_; }
  SocialSdk& social() { return *social_; }
  AdsMediation& ads() { return *ads_; }
  InAppPurchases& purchases() { return *purchases_; }
  LocalNotifications& notifications() { return *notifications_; }
  InAppReview& review() { return *review_; }
  InAppUpdate& update() { return *update_; }
  ShareSheet& share() { return *share_; }
  OperatingSystem& os() { return *os_; }

  // This run's analytics calls as a JSON array, for the program's report.
  nlohmann::json AnalyticsReport() const { return journal_->AnalyticsReport(); }
  // This run's calls of the store's review and update interfaces and the addresses opened, for the report.
  nlohmann::json StoreReport() const;

 private:
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<CrashReports> crashReports_;
  std::unique_ptr<Attribution> attribution_;
  std::unique_ptr<SocialSdk> social_;
  std::unique_ptr<AdsMediation> ads_;
  std::unique_ptr<InAppPurchases> purchases_;
  std::unique_ptr<LocalNotifications> notifications_;
  std::unique_ptr<InAppReview> review_;
  std::unique_ptr<InAppUpdate> update_;
  std::unique_ptr<ShareSheet> share_;
  std::unique_ptr<OperatingSystem> os_;
  Services* previous_ = nullptr;
};

}  // namespace engine::services
