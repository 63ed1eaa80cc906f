// The game's start-up as the program runs it, on a fresh data folder and again on the same one.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "foundation/core/GlobalVariables.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/config/LocalRemoteConfig.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/services/Services.h"
#include "tests/e2e/ScriptRun.h"

namespace {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetAll();
    dataDir_ = std::filesystem::temp_directory_path() / ("rackshot-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
  }
  void TearDown() override {
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(dataDir_);
  }

  void Run(const std::string& script, const std::function<void(app::Game&)>& check) {
    rackshot::testing::RunScript(dataDir_.string(), script, check);
  }

  std::filesystem::path dataDir_;
};

TEST_F(StartupTest, AFreshRunOpensTheStoreAndTheNextReusesUserAndFetch) {
  std::string userId;
  std::string firstOpen;
  Run("wait 3\n", [&](app::Game& game) {
    const auto report = game.Report();
    // The time chain passes the cloud function, which this game has not got, on its way to the cloud step.
    EXPECT_EQ(report["errors"], nlohmann::json::array({"GetTime by cloud function not supported yet"}));
    const auto& startup = report["startup"];
    EXPECT_EQ(startup["cloudInitialized"], true);
    EXPECT_EQ(startup["remoteValuesActive"], true);
    EXPECT_EQ(startup["initializedAndLoaded"], true);
    EXPECT_EQ(startup["writeToCloud"], true);
    userId = startup["userId"].get<std::string>();
    EXPECT_FALSE(userId.empty());
    firstOpen = report["settings"]["isFirstOpenTimeSet"]["value"].get<std::string>();
    EXPECT_EQ(engine::cloud::CloudServices::localRemoteConfig()->serverFetches(), 1);
    // The remote values reached the global values; the kept objects are there.
    EXPECT_EQ(GlobalVariables::startingGold, 500);
    EXPECT_TRUE(GlobalVariables::powerBarLoadedFromRemote);
    EXPECT_NE(engine::GameObject::Find("CloudManager"), nullptr);
    EXPECT_NE(engine::GameObject::Find("AdsManager"), nullptr);
    // The server time came from the local cloud, the first open was reported, the switches are the defaults.
    EXPECT_EQ(report["serverTime"]["initialized"], true);
    EXPECT_EQ(report["audio"], (nlohmann::json{{"musicOn", 1}, {"soundOn", 1}, {"commentaryOn", 0}}));
    EXPECT_EQ(rackshot::testing::CountEvents(report, "qv_first_open"), 1);
  });
  ASSERT_FALSE(userId.empty());

  Run("wait 3\n", [&](app::Game& game) {
    const auto report = game.Report();
    EXPECT_EQ(report["errors"].size(), 1u);
    EXPECT_EQ(rackshot::testing::CountEvents(report, "qv_first_open"), 0);
    EXPECT_EQ(report["startup"]["userId"], userId);
    EXPECT_EQ(report["startup"]["initializedAndLoaded"], true);
    EXPECT_EQ(report["settings"]["isFirstOpenTimeSet"]["value"], firstOpen);
    EXPECT_EQ(engine::cloud::CloudServices::localRemoteConfig()->serverFetches(), 0);
    EXPECT_EQ(engine::services::Services::Current().crashReports().userId(), userId);
  });
}

}  // namespace
