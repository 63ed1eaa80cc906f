/*
 * Keeps the attribution state and purchase reports in memory and journals each call; the tracking
 * and sharing switches are stored for reading back and do not alter what the other methods do.
 */
#include "platform/services/telemetry/Attribution.h"

namespace engine::services {

Attribution::Attribution(Journal& journal) : journal_(journal) {}

void Attribution::SetCustomerUserId(const std::string& id) {
  customerUserId_ = id;
  journal_.Record("attribution", "SetCustomerUserId", {{"id", id}});
}

void Attribution::Start(std::function<void()> onInitialized) {
  // Recorded before the flag is set, so the first Start logs alreadyStarted false and a repeat
  // logs true. A repeat still queues its own callback.
  journal_.Record("attribution", "Start", {{"alreadyStarted", started_}});
  started_ = true;
  if (onInitialized) deferred_.Post(std::move(onInitialized));
}

void Attribution::RequestTrackingOptIn() { journal_.Record("attribution", "RequestTrackingOptIn"); }

void Attribution::StopTracking(bool stopped) {
  trackingStopped_ = stopped;
  journal_.Record("attribution", "StopTracking", {{"stopped", stopped}});
}

void Attribution::SetSharingLimited(bool limited) {
  sharingLimited_ = limited;
  journal_.Record("attribution", "SetSharingLimited", {{"limited", limited}});
}

void Attribution::ReportPurchase(const PurchaseReport& report) {
  // Reports are appended as they come, so the same transactionId sent twice is kept twice.
  purchases_.push_back(report);
  journal_.Record("attribution", "ReportPurchase",
                  {{"productId", report.productId},
                   {"revenue", report.revenue},
                   {"currency", report.currency},
                   {"transactionId", report.transactionId}});
}

}  // namespace engine::services
