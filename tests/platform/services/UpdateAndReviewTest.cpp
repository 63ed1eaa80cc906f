/*
 * Drives the update and review services frame by frame and checks what their callbacks receive.
 * Values put in settings_ reach the services through Restart(), while script() changes the answers
 * of services already running. Requests for update or review information do not answer inside the
 * call, so each test first sees that nothing has arrived and then calls Step() to let the callback
 * run.
 */
#include <gmock/gmock.h>

#include "tests/platform/services/RecordersFixture.h"

namespace rackshot::testing {
namespace {

using engine::services::UpdateAvailability;
using ::testing::ElementsAre;

using UpdateAndReviewTest = RecordersFixture;

TEST_F(UpdateAndReviewTest, UpdateInformationComesFromTheVersionCodesInTheSettings) {
  struct Case {
    int installed, available, error;
    bool succeeded;
    UpdateAvailability availability;
  };
  for (const Case c : {Case{5, 7, 0, true, UpdateAvailability::UpdateAvailable},
                       Case{7, 7, 0, true, UpdateAvailability::UpdateNotAvailable},
                       Case{5, 7, -6, false, UpdateAvailability::Unknown}}) {
    SCOPED_TRACE(c.error);
    settings_.update.installedVersionCode = c.installed;
    settings_.update.availableVersionCode = c.available;
    settings_.update.infoErrorCode = c.error;
    Restart();
    EXPECT_EQ(services().update().installedVersionCode(), c.installed);
    std::optional<engine::services::UpdateInfo> info;
    services().update().GetUpdateInfo([&](const engine::services::UpdateInfo& answer) { info = answer; });
    // Still empty: an answer given inside GetUpdateInfo would fail here.
    EXPECT_FALSE(info);
    Step();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->succeeded, c.succeeded);
    EXPECT_EQ(info->errorCode, c.error);
    EXPECT_EQ(info->availability, c.availability);
    // A failed query carries no version: with 5 installed, 7 available and error -6, the answer
    // holds 0, not 7.
    EXPECT_EQ(info->availableVersionCode, c.succeeded ? c.available : 0);
  }
}

TEST_F(UpdateAndReviewTest, AStartedUpdateReportsProgressOverFramesThenFinishes) {
  settings_.update.availableVersionCode = 2;
  Restart();
  std::vector<float> progress;
  int done = 0;
  bool succeeded = false;
  services().update().StartUpdate(false, [&](float p) { progress.push_back(p); },
                                  [&](bool ok, const std::string&) {
                                    ++done;
                                    succeeded = ok;
                                  });
  EXPECT_TRUE(progress.empty());
  // The limit of 20 frames turns an update that never finishes into a failure instead of an
  // endless loop.
  ASSERT_TRUE(RunUntil([&] { return done > 0; }, 20));
  EXPECT_THAT(progress, ElementsAre(0.f, 0.25f, 0.5f, 0.75f, 1.f));
  EXPECT_TRUE(succeeded);
  // Five more frames would expose a completion callback that runs again after the end.
  Step(5);
  EXPECT_EQ(done, 1);

  std::string error;
  services().update().script().completeError = "InstallFailed";
  services().update().CompleteUpdate([&](bool, const std::string& e) { error = e; });
  Step();
  EXPECT_EQ(error, "InstallFailed");
}

TEST_F(UpdateAndReviewTest, ReviewRequestAndLaunchAnswerAsScripted) {
  auto& review = services().review();
  std::optional<engine::services::ReviewRequest> request;
  std::vector<std::string> launches;
  auto launch = [&] {
    review.LaunchReviewFlow([&](bool ok, const std::string& error) { launches.push_back(ok ? "ok" : error); });
  };
  // Launching needs the information a successful request leaves behind, so this call yields
  // "NoReviewInfo" and the same call after the request yields "ok".
  launch();  // no review information yet
  review.RequestReviewFlow([&](const engine::services::ReviewRequest& answer) { request = answer; });
  EXPECT_FALSE(request);
  Step();
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->succeeded);
  EXPECT_TRUE(request->hasInfo);
  launch();
  Step();
  EXPECT_THAT(launches, ElementsAre("NoReviewInfo", "ok"));

  review.script().requestError = "PlayStoreNotFound";
  review.RequestReviewFlow([&](const engine::services::ReviewRequest& answer) { request = answer; });
  Step();
  // request still held the first, successful answer, so a false here shows that the second
  // callback replaced it.
  EXPECT_FALSE(request->succeeded);
  EXPECT_EQ(request->error, "PlayStoreNotFound");
}

}  // namespace
}  // namespace rackshot::testing
