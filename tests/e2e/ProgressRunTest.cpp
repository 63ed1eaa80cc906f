// Progress across runs of `rackshot run` over one data folder: the wallet a match paid into is there at the
// next start, and a match played offline reaches the cloud at the next online start instead of being rolled
// back by the older cloud copy.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/engine/runtime/ProcessState.h"
#include "tests/e2e/ScriptRun.h"

namespace {

class ProgressRunTest : public rackshot::testing::RunFolderTest {
 protected:
  void TearDown() override {
    ::unsetenv("RACKSHOT_CLOUD__OFFLINE");
    RunFolderTest::TearDown();
  }

  static std::string MatchScript() {
    std::string script = "wait 3\nscene City1New\nwait 8\n";
    for (int shot = 0; shot < 26; ++shot) script += "press\nwait 1.1\nrelease\nwait 1.4\n";
    return script + "wait 12\n";
  }

  nlohmann::json Run(const std::string& script, bool offline = false) {
    if (offline)
      ::setenv("RACKSHOT_CLOUD__OFFLINE", "true", 1);
    else
      ::unsetenv("RACKSHOT_CLOUD__OFFLINE");
    nlohmann::json report;
    rackshot::testing::RunScript(dataDir_.string(), script, [&](app::Game& game) { report = game.Report(); });
    return report;
  }

  // The cloud copy of the stored wallet, from the report's cloud section.
  static nlohmann::json CloudWallet(const nlohmann::json& report) {
    for (const auto& [path, fields] : report["cloud"].items())
      if (path.ends_with("/dataCollection/PlayerPrefsVariableManager")) return fields;
    return nlohmann::json::object();
  }
};

TEST_F(ProgressRunTest, AnOfflineMatchIsKeptAndReachesTheCloudAtTheNextOnlineStart) {
  // First start, online: the store is synced with the (empty) cloud.
  const nlohmann::json first = Run("wait 3\n");
  ASSERT_EQ(first["startup"]["initializedAndLoaded"], true) << first["startup"].dump();

  // A match offline: the device's cached copy opens the store, the uploads fail, the documents stay unsynced.
  const nlohmann::json offline = Run(MatchScript(), true);
  ASSERT_EQ(offline["match"]["resultShown"], true) << offline["match"].dump();
  const nlohmann::json won = offline["startup"]["wallet"];
  ASSERT_GT(won["Trophies"].get<int>() + won["Coins"].get<int>(), 0) << won.dump();
  EXPECT_EQ(offline["settings"]["Trophies"]["value"], won["Trophies"]) << offline["settings"].dump();
  const auto& unsynced = offline["startup"]["unsyncedDocuments"];
  EXPECT_NE(std::find(unsynced.begin(), unsynced.end(), "PlayerPrefsVariableManager"), unsynced.end()) << unsynced;
  EXPECT_NE(CloudWallet(offline).value("i#Trophies", -1), won["Trophies"].get<int>());

  // The next start, online: the wallet is kept and the device's copy is what the cloud now holds.
  const nlohmann::json next = Run("wait 3\n");
  EXPECT_EQ(next["startup"]["wallet"]["Coins"], won["Coins"]);
  EXPECT_EQ(next["startup"]["wallet"]["Trophies"], won["Trophies"]);
  const nlohmann::json cloud = CloudWallet(next);
  EXPECT_EQ(cloud.value("i#Trophies", -1), won["Trophies"].get<int>()) << cloud.dump();
  EXPECT_EQ(cloud.value("i#Coins", -1), won["Coins"].get<int>()) << cloud.dump();
  EXPECT_EQ(next["startup"]["unsyncedDocuments"], nlohmann::json::array());
}

TEST_F(ProgressRunTest, EachFailureSwitchStopsTheStartUpWhereItActs) {
  const struct {
    const char* variable;
    const char* line;
  } cases[] = {
      {"RACKSHOT_AUTH__FAIL_SIGN_IN", "Sign-in refused (auth.failSignIn)"},
      {"RACKSHOT_REMOTE_CONFIG__FAIL_FETCH", "RC Fetch failed for unknown reason Other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    ::setenv(c.variable, "true", 1);
    const nlohmann::json report = Run("wait 8\n");
    ::unsetenv(c.variable);
    EXPECT_EQ(report["startup"]["initializedAndLoaded"], false) << report["startup"].dump();
    EXPECT_NE(report["errors"].dump().find(c.line), std::string::npos) << report["errors"].dump();
  }
  // A fetch that failed is retried: the remote values wait for the next try.
  ::setenv("RACKSHOT_REMOTE_CONFIG__FAIL_FETCH", "true", 1);
  const nlohmann::json report = Run("wait 3\n");
  ::unsetenv("RACKSHOT_REMOTE_CONFIG__FAIL_FETCH");
  EXPECT_EQ(report["startup"]["remoteFetchRetrying"], true);
}

}  // namespace
