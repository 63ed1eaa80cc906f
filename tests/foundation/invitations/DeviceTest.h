#pragma once
// Players of one local cloud: each NewDevice is a fresh installation (empty store) signed in as the user.

#include <string>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace rackshot::testing {

class DeviceTest : public ServicesTest {
 protected:
  using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

  void NewDevice(const std::string& userId) {
    engine::LocalSettings::OpenInMemory();
    Prefs::Reset();
    engine::cloud::CloudServices::localAuth()->SetSignedInUser({userId, "Player", true});
    QuorvaneGamesCloudAuthentication::User = engine::cloud::User{userId, "Player", true};
    Prefs::Initialize(true);
  }

  // Waits for the upload of one of the player's documents.
  void Upload(const char* document) {
    bool done = false;
    Prefs::UpdateDataToCloudDocument(document, [&] { done = true; }, [&](const auto&) { done = true; });
    ASSERT_TRUE(WaitFor([&] { return done; }));
  }
};

}  // namespace rackshot::testing
