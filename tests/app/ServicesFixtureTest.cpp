// The shared fixture for game code: services on their embedded defaults, a fresh folder per test, restarts.

#include <gtest/gtest.h>

#include "platform/cloud/auth/Auth.h"
#include "platform/cloud/CloudServices.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

// Checks what the shared fixture promises to tests of game code: saved settings and the signed-in
// user outlive RestartServices, unsaved settings do not, and a new test sees neither. Sign-in
// answers arrive through Step, not inside the call.
class ServicesFixtureTest : public rackshot::testing::ServicesTest {};

TEST_F(ServicesFixtureTest, ARestartKeepsWhatWasSavedAndTheSignedInUser) {
  EXPECT_EQ(engine::Application::persistentDataPath(), dataDir());
  engine::LocalSettings::SetInt("saved", 1);
  engine::LocalSettings::Save();
  // Set after Save, so the restart must lose it.
  engine::LocalSettings::SetInt("unsaved", 2);

  std::string userId;
  engine::cloud::CloudServices::auth().SignInAnonymously(
      [&](const engine::cloud::SignInResult& result) { userId = result.user.userId; });
  EXPECT_TRUE(userId.empty()) << "answers never come inside the call";
  Step();
  // Fatal, since an empty id would make the comparison after the restart meaningless.
  ASSERT_FALSE(userId.empty()) << "with the fixture the answer comes on the next frame";

  RestartServices();
  EXPECT_EQ(engine::LocalSettings::GetInt("saved", 0), 1);
  EXPECT_FALSE(engine::LocalSettings::HasKey("unsaved"));
  auto user = engine::cloud::CloudServices::auth().currentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->userId, userId);
}

TEST_F(ServicesFixtureTest, EachTestStartsFromNothing) {
  // The same key the test above saves, so a folder shared between tests would show here.
  EXPECT_FALSE(engine::LocalSettings::HasKey("saved"));
  EXPECT_FALSE(engine::cloud::CloudServices::auth().currentUser());
}

}  // namespace
