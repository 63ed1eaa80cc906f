/*
 * Runs the services and the cloud for a test on top of the engine fixture, inside a temporary
 * folder that is deleted afterwards. Set-up prepares the folder, data paths, settings and
 * component types before the services start. A restart keeps the folder, so stored data carries
 * over, while the helpers for remote values and the player's store act on services already
 * running.
 */
#include "tests/support/ServicesTest.h"

#include <unistd.h>

#include <atomic>

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/config/CloudConfig.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/config/LocalRemoteConfig.h"
#include "platform/settings/LocalSettings.h"
#include "platform/settings/Settings.h"
#include "scenes/ComponentTypes.h"

namespace rackshot::testing {

namespace {
// Together with the process id, this keeps folder names apart between tests in one process and
// between processes running side by side.
std::atomic<int> nextFolder{0};
}

void ServicesTest::SetUp() {
  EngineTest::SetUp();
  dataDir_ = std::filesystem::temp_directory_path() /
             ("rackshot-test-" + std::to_string(::getpid()) + "-" + std::to_string(nextFolder++));
  // A finished process may have had the same id, so leftovers under this name are cleared first.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_ / "cache");
  engine::Application::SetDataPaths(dataDir_, dataDir_ / "cache");
  engine::LocalSettings::OpenInMemory();
  scenes::RegisterComponentTypes();
  StartServices();
}

void ServicesTest::TearDown() {
  StopServices();
  EngineTest::TearDown();
  std::error_code ignored;
  // The folder goes last, once the services that use it have stopped. The error code overload
  // keeps a failed removal from throwing during teardown.
  std::filesystem::remove_all(dataDir_, ignored);
}

void ServicesTest::StartServices() {
  services_ = std::make_unique<engine::services::Services>(
      engine::services::ServiceSettings::FromJson(engine::Settings::Section("services")), dataDir_);
  engine::cloud::CloudConfig cloud = engine::cloud::CloudConfig::FromJson(engine::Settings::Section("cloud"));
  cloud.waitForWorkers = true;
  engine::cloud::CloudServices::Start(cloud);
}

void ServicesTest::StopServices() {
  engine::cloud::CloudServices::Stop();
  services_.reset();
}

void ServicesTest::RestartServices() {
  // The settings are reopened while no service is running, so the new services start on the
  // reopened ones.
  StopServices();
  engine::LocalSettings::Reopen();
  StartServices();
}

void ServicesTest::ActivateRemoteValues(const nlohmann::json& serverValues) {
  engine::cloud::CloudServices::localRemoteConfig()->SetServerValues(serverValues);
  ActivateRemoteValues();
}

void ServicesTest::ActivateRemoteValues() {
  auto& remote = *engine::cloud::CloudServices::localRemoteConfig();
  bool done = false;
  // Activation starts from the fetch's callback, so it cannot run ahead of the fetched values. The
  // wait below gives up after 1000 frames, and the loaded flag then stays unset.
  remote.Fetch(0, [&](const engine::cloud::TaskResult&) { remote.Activate([&](const auto&) { done = true; }); });
  ASSERT_TRUE(WaitFor([&] { return done; }, 1000));
  QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;
}

void ServicesTest::OpenPlayerStore(const std::string& userId) {
  // The settings file is opened and the user signed in first, so both are in place when the prefs
  // initialise.
  engine::LocalSettings::Open(dataDir_ / engine::LocalSettings::kFileName);
  engine::cloud::CloudServices::localAuth()->SetSignedInUser({userId, "Player", true});
  QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::Initialize(true);
}

}  // namespace rackshot::testing
