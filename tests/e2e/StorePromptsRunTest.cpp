// The rating pop-up and the forced update in whole runs: remote values that ask for a flexible update and a
// prompt after every won match, on a player past the tutorial, and the store calls they make in the report.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/JsonText.h"
#include "platform/engine/objects/Resources.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using rackshot::testing::CountEvents;
using rackshot::testing::Type;

// These names are environment variables, so they belong to the whole process and not to one run. A
// value left behind would be seen by the next test's run.
constexpr const char* kRemoteFileVariable = "RACKSHOT_CLOUD__REMOTE_CONFIG_FILE";
constexpr const char* kInAppVariable = "RACKSHOT_SERVICES__UPDATE__AVAILABLE_VERSION_CODE";
// An object path. The tests append a button's path to it for taps and look for it in the report's
// canvases.
constexpr const char* kPopup = "QuorvaneGamesForceUpdateAndroid/ForceUpdateCanvas/ForceUpdatePopup";

// ServeRemoteValues has to come before PlayHome, because the game is built inside PlayHome and its
// environment must be in place by then. PlayHome also deletes the served file when the run is
// over.
class StorePromptsRunTest : public rackshot::testing::RunFolderTest {
 protected:
  // Clears both variables even for a test that set one of them; unsetting an absent name does no
  // harm.
  void TearDown() override {
    ::unsetenv(kRemoteFileVariable);
    ::unsetenv(kInAppVariable);
    RunFolderTest::TearDown();
  }

  // The shipped remote values with these laid over them, served to the run.
  void ServeRemoteValues(const Json& values) {
    // Without a readable content file the base is an empty object, and the run is served nothing
    // but the test's own values.
    Json served = engine::JsonText::Parse(engine::Resources::ReadContentFile("remote-config.json").value_or("{}"));
    // Replaces top-level keys of the same name and adds new ones; the other shipped values stay as
    // they are.
    served.update(values);
    // The process id keeps test processes running side by side from overwriting each other's file.
    const auto file = dataDir_.parent_path() / ("rackshot-prompts-remote-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the run can open the file.
    std::ofstream(file) << served.dump();
    remoteFile_ = file;
    ::setenv(kRemoteFileVariable, file.c_str(), 1);
  }

  // A run of a player past the tutorial whose last match was won, to the home screen.
  void PlayHome(const std::function<void(app::Game&, app::Driver&)>& play) {
    // RunPlayer resets the process state before it builds the game, so the player's progress and
    // scores are set here, inside the run. They must be in place before the wait that leads to the
    // home screen.
    rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
      Type(driver, "frames 1");
      Prefs::SetInt("global", "TutorialCheckpoint", 6);
      GlobalVariables::userPlayerScore = 9;
      GlobalVariables::CPUPlayerScore = 4;
      Type(driver, "wait 5");
      play(game, driver);
    });
    // The file lies beside the data folder, not in it, so the base class's TearDown would leave it
    // behind.
    std::filesystem::remove(remoteFile_);
  }

  // Keeps order and repeats, so comparing the result checks the sequence of calls and not just
  // which ones were made.
  static std::vector<std::string> Calls(const Json& calls) {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call["call"]);
    return names;
  }

  std::filesystem::path remoteFile_;
};

TEST_F(StorePromptsRunTest, TheUpdatePopUpAndTheRatingPopUpShowAndTheirCallsReachTheReport) {
  ServeRemoteValues({{"ForceUpdateLatestVersion", "2"},
                     {"ForceUpdateUseInappUpdates", "false"},
                     {"ForceUpdate", "Flexible"},
                     {"ShowRate", "true"},
                     {"RateIterationLength", "1"}});
  PlayHome([&](app::Game& game, app::Driver& driver) {
    // A report is a snapshot, which is why it is taken again after the taps.
    Json report = game.Report();
    EXPECT_EQ(report["scene"], "HomeScene");
    EXPECT_THAT(report["screen"]["open"], ::testing::Contains("RatePopup"));
    // The canvases are searched as dumped text, so the path is found at whatever depth it is
    // nested.
    EXPECT_THAT(report["screen"]["canvases"].dump(), ::testing::HasSubstr(std::string(kPopup) + "/Flexible/Later"));
    EXPECT_EQ(CountEvents(report, "qv_rate_shown"), 1);

    // Update is tapped while the pop-up is still up; Later comes second, and afterwards the pop-up
    // must be gone from the canvases.
    Type(driver, std::string("tap ") + kPopup + "/Flexible/Update");
    Type(driver, std::string("tap ") + kPopup + "/Flexible/Later");
    Type(driver, "tap Canvas/Popups/RatePopup/Content/Rate");
    Type(driver, "wait 1");
    report = game.Report();
    EXPECT_THAT(report["screen"]["open"], ::testing::Not(::testing::Contains("RatePopup")));
    EXPECT_THAT(report["screen"]["canvases"].dump(), ::testing::Not(::testing::HasSubstr(kPopup)));
    EXPECT_EQ(CountEvents(report, "qv_rate_rated"), 1);
    EXPECT_EQ(Calls(report["store"]["review"]),
              (std::vector<std::string>{"RequestReviewFlow", "ReviewFlowAnswered", "LaunchReviewFlow", "ReviewFlowLaunched"}));
    // The list is compared whole, so exactly one store page was opened during the run, and the
    // rating's review flow added none.
    EXPECT_EQ(report["store"]["openedUrls"], Json::array({"market://details?id=com.rackshot.game"}));
    EXPECT_EQ(report["settings"]["rated"]["value"], 1);
    EXPECT_EQ(report["errors"], Json::array({"GetTime by cloud function not supported yet"}));
  });
}

TEST_F(StorePromptsRunTest, TheStoresInAppUpdateRunsWhenItOffersAVersionFarEnoughAhead) {
  ServeRemoteValues({{"ForceUpdateUseInappUpdates", "true"}, {"ShowRate", "false"}});
  ::setenv(kInAppVariable, "3", 1);
  PlayHome([&](app::Game& game, app::Driver&) {
    const Json report = game.Report();
    EXPECT_EQ(Calls(report["store"]["update"]),
              (std::vector<std::string>{"GetUpdateInfo", "UpdateInfoAnswered", "StartUpdate", "UpdateFinished"}));
    // Entry 2 is StartUpdate in the sequence checked just above.
    EXPECT_EQ(report["store"]["update"][2]["arguments"]["immediate"], true);
    EXPECT_THAT(report["screen"]["open"], ::testing::Not(::testing::Contains("RatePopup")));
    EXPECT_TRUE(report["store"]["review"].empty());
    EXPECT_EQ(report["errors"], Json::array({"GetTime by cloud function not supported yet"}));
  });
}

}  // namespace
