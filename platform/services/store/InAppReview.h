#pragma once
// In-app review stand-in: a review request answered with or without review information or with an error by
// name, and a launch of the review flow. Answers arrive on the main thread on a later frame.

#include <functional>
#include <string>

#include "platform/services/Deferred.h"
#include "platform/services/telemetry/Journal.h"
#include "platform/services/ServiceSettings.h"

namespace engine::services {

struct ReviewRequest {
  bool succeeded = false;
  std::string error;  // the error's name when it failed
  bool hasInfo = false;
};

class InAppReview {
 public:
  InAppReview(Journal& journal, ReviewSettings settings);

  void RequestReviewFlow(std::function<void(const ReviewRequest&)> done);
  // Without review information from a successful request the launch fails with "NoReviewInfo".
  void LaunchReviewFlow(std::function<void(bool succeeded, const std::string& error)> done);

  ReviewSettings& script() { return settings_; }

 private:
  Journal& journal_;
  ReviewSettings settings_;
  bool hasInfo_ = false;
  Deferred deferred_;
};

}  // namespace engine::services
