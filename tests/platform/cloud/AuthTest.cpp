/*
 * Tests anonymous sign-in with LocalAuth, whose user is kept in a file between instances, and the
 * readiness check of CloudApp. Answers arrive through callbacks on later frames, so each test
 * makes its call, steps frames and then looks at the result. Failures, cancels, ids and delays are
 * scripted beforehand.
 */
#include <memory>
#include <optional>

#include "platform/cloud/CloudApp.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "tests/platform/cloud/CloudTest.h"

namespace rackshot::testing {
namespace {

using namespace engine::cloud;

class AuthTest : public CloudTest {
 protected:
  // The callback writes to a local variable, so the wait has to finish before returning. If no
  // answer comes, a Faulted result is returned instead of reading an empty optional.
  SignInResult SignIn(LocalAuth& auth) {
    std::optional<SignInResult> result;
    auth.SignInAnonymously([&](const SignInResult& answer) { result = answer; });
    EXPECT_FALSE(result.has_value());  // never inside the call
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
    return result.value_or(SignInResult{TaskStatus::Faulted, "no answer", {}});
  }
};

TEST_F(AuthTest, AnonymousSignInMakesARandomIdThatPersistsAcrossRuns) {
  auto auth = std::make_unique<LocalAuth>(config_);
  EXPECT_FALSE(auth->currentUser().has_value());
  int changes = 0;
  auto subscription = auth->stateChanged.Subscribe([&] { ++changes; });

  auto first = SignIn(*auth);
  ASSERT_EQ(first.status, TaskStatus::Completed);
  EXPECT_EQ(first.user.userId.size(), LocalAuth::kUserIdLength);
  EXPECT_TRUE(LocalAuth::IsValidUserId(first.user.userId));
  EXPECT_TRUE(first.user.isAnonymous);
  EXPECT_EQ(auth->currentUser()->userId, first.user.userId);
  EXPECT_EQ(changes, 1);
  // Signed in already: the same user answers.
  EXPECT_EQ(SignIn(*auth).user.userId, first.user.userId);
  // The second sign-in found a user already there, so no change is announced.
  EXPECT_EQ(changes, 1);

  subscription.Reset();
  // The new instance is constructed before the old one is destroyed, so the user id cannot depend
  // on being saved in the destructor.
  auth = std::make_unique<LocalAuth>(config_);  // the next run
  ASSERT_TRUE(auth->currentUser().has_value());
  EXPECT_EQ(auth->currentUser()->userId, first.user.userId);

  auth->SignOut();
  EXPECT_FALSE(auth->currentUser().has_value());
  auto second = SignIn(*auth);
  // Signing out forgets the stored id for good; the next sign-in makes a new one.
  EXPECT_NE(second.user.userId, first.user.userId);
}

TEST_F(AuthTest, ScriptedFailureAndCancelLeaveNobodySignedIn) {
  LocalAuth auth(config_);
  auth.FailNext(1, "network down");
  auth.CancelNext(1);
  auto failed = SignIn(auth);
  EXPECT_EQ(failed.status, TaskStatus::Faulted);
  EXPECT_EQ(failed.error, "network down");
  EXPECT_EQ(SignIn(auth).status, TaskStatus::Cancelled);
  EXPECT_FALSE(auth.currentUser().has_value());

  auth.SetNextUserId("player-1");
  auth.SetLatencyFrames(2);
  bool answered = false;
  auth.SignInAnonymously([&](const SignInResult&) { answered = true; });
  // A latency of 2 means that two frames pass without an answer and the third brings it.
  Step(2);
  EXPECT_FALSE(answered);
  Step(1);
  EXPECT_TRUE(answered);
  EXPECT_EQ(auth.currentUser()->userId, "player-1");
  // The failed and the cancelled attempt count as calls too.
  EXPECT_EQ(auth.signInCalls(), 3);
}

TEST_F(AuthTest, DamagedStoredUserIsIgnored) {
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // LocalAuth reads it.
  std::ofstream(root_ / "data" / config_.authFile) << R"({"userId": "../../etc"})";
  LocalAuth auth(config_);
  EXPECT_FALSE(auth.currentUser().has_value());
  EXPECT_FALSE(log().errors().empty());
}

TEST_F(AuthTest, ReadinessCheckAnswersAvailableOrTheScriptedStatusOnALaterFrame) {
  std::optional<DependencyStatus> status;
  CloudApp::CheckDependencies([&](DependencyStatus answer) { status = answer; });
  EXPECT_FALSE(status.has_value());
  Step(1);
  EXPECT_EQ(status, DependencyStatus::Available);
  EXPECT_STREQ(DependencyStatusName(*status), "available");

  CloudApp::ScriptStatus(DependencyStatus::UpdateRequired);
  CloudApp::SetLatencyFrames(3);
  // Cleared so that the earlier answer cannot be mistaken for the new one, which is due on the
  // fourth step.
  status.reset();
  CloudApp::CheckDependencies([&](DependencyStatus answer) { status = answer; });
  Step(3);
  EXPECT_FALSE(status.has_value());
  Step(1);
  EXPECT_EQ(status, DependencyStatus::UpdateRequired);
  EXPECT_EQ(CloudApp::checks(), 2);
}

}  // namespace
}  // namespace rackshot::testing
