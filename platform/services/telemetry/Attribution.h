#pragma once
// Attribution stand-in: custom user id, start with an init callback, tracking opt-in, the GDPR switch (stop and
// resume all tracking), the CCPA switch (limit data sharing) and purchase reports.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/Deferred.h"
#include "platform/services/telemetry/Journal.h"

namespace engine::services {

struct PurchaseReport {
  std::string productId;
  double revenue = 0.0;
  std::string currency;
  std::string transactionId;
};

class Attribution {
 public:
  explicit Attribution(Journal& journal);

  void SetCustomerUserId(const std::string& id);
  // Starts tracking; onInitialized is called on the main thread on a later frame.
  void Start(std::function<void()> onInitialized = {});
  void RequestTrackingOptIn();
  void StopTracking(bool stopped);      // GDPR
  void SetSharingLimited(bool limited);  // CCPA
  void ReportPurchase(const PurchaseReport& report);

  const std::string& customerUserId() const { return customerUserId_; }
  bool started() const { return started_; }
  bool trackingStopped() const { return trackingStopped_; }
  bool sharingLimited() const { return sharingLimited_; }
  const std::vector<PurchaseReport>& purchases() const { return purchases_; }

 private:
  Journal& journal_;
  std::string customerUserId_;
  bool started_ = false;
  bool trackingStopped_ = false;
  bool sharingLimited_ = false;
  std::vector<PurchaseReport> purchases_;
  Deferred deferred_;
};

}  // namespace engine::services
