/*
 * Plays a two-step review flow from the settings: the posted answer of RequestReviewFlow sets
 * hasInfo_ and LaunchReviewFlow uses it up, so a launch has to wait for that answer.
 */
#include "platform/services/store/InAppReview.h"

namespace engine::services {

InAppReview::InAppReview(Journal& journal, ReviewSettings settings) : journal_(journal), settings_(std::move(settings)) {}

void InAppReview::RequestReviewFlow(std::function<void(const ReviewRequest&)> done) {
  journal_.Record("review", "RequestReviewFlow");
  ReviewRequest answer;
  answer.succeeded = settings_.requestError.empty();
  answer.error = settings_.requestError;
  // A request error overrides requestHasInfo.
  answer.hasInfo = answer.succeeded && settings_.requestHasInfo;
  deferred_.Post([this, answer, done = std::move(done)] {
    hasInfo_ = answer.hasInfo;
    journal_.Record("review", "ReviewFlowAnswered",
                    {{"succeeded", answer.succeeded}, {"error", answer.error}, {"hasInfo", answer.hasInfo}});
    if (done) done(answer);
  });
}

void InAppReview::LaunchReviewFlow(std::function<void(bool, const std::string&)> done) {
  journal_.Record("review", "LaunchReviewFlow");
  // Decided at the call, and missing information outranks the scripted error. After one request, a
  // second launch gets "NoReviewInfo". An empty error means success.
  const std::string error = !hasInfo_ ? std::string("NoReviewInfo") : settings_.launchError;
  hasInfo_ = false;  // review information is good for one launch
  deferred_.Post([this, error, done = std::move(done)] {
    journal_.Record("review", "ReviewFlowLaunched", {{"succeeded", error.empty()}, {"error", error}});
    if (done) done(error.empty(), error);
  });
}

}  // namespace engine::services
