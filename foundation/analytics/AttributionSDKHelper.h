#pragma once
// Glue of the attribution service: applies the stored consent once the service has started and hands the
// push-messaging token over to the native side. The profile screen's consent switches call the four
// compliance operations.

#include "foundation/core/SingletonPattern.h"

class AttributionSDKHelper : public SingletonPattern<AttributionSDKHelper> {
 public:
  // Stored consent (read through the store, 1 = on).
  static constexpr const char* kGDPREnabledKey = "GDPREnabled";
  static constexpr const char* kOptInEnabledKey = "OptInEnabled";
  // The native activity's method that hands the messaging token to the attribution service.
  static constexpr const char* kMessagingTokenMethod = "SetAttributionMessagingToken";

  int complianceGDPR = 1;
  int complianceCCPA = 1;

  // Called once the attribution service has started.
  void InitHelper();
  // There is no native activity in this build: the hand-over always fails with its info line.
  void SetAttributionMessagingToken();

  void EnableGDPRCompliance();   // resumes all tracking
  void DisableGDPRCompliance();  // stops all tracking
  void EnableCCPACompliance();   // limits data sharing
  void DisableCCPACompliance();  // lifts the limit

 protected:
  void OnEnable() override;
};
