// Local notifications in whole runs of `rackshot run`: the leaving player's reminders in the report's
// "notifications" section, and one that came due while the game was closed, tapped with `notification`.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Culture.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;
using rackshot::testing::Type;

class NotificationsRunTest : public rackshot::testing::RunFolderTest {
 protected:
  // One run starting at the given UTC time.
  void Run(const std::string& start, const std::function<void(app::Game&, app::Driver&)>& play) {
    const auto startTime = engine::Culture::ParseDateTime(start, engine::Culture::Invariant);
    ASSERT_TRUE(startTime);
    rackshot::testing::RunPlayer(dataDir_.string(), play, 1, startTime);
  }

  static Json Ids(const Json& list) {
    Json ids = Json::array();
    for (const auto& notification : list) ids.push_back(notification["id"]);
    return ids;
  }
};

TEST_F(NotificationsRunTest, TheReportShowsTheRemindersOfALeavingPlayerAndATapReachesTheGame) {
  Run("2026-01-01T00:00:00Z", [](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 5");
    EXPECT_EQ(game.Report()["notifications"]["scheduled"], Json::array());
    Type(driver, "pause");
    const Json report = game.Report()["notifications"];
    ASSERT_EQ(Ids(report["scheduled"]), Json::array({1, 2}));
    EXPECT_EQ(report["scheduled"][0]["fireTime"], "01/02/2026 00:00:05");
    EXPECT_EQ(report["scheduled"][0]["title"], "The court misses you!");
    EXPECT_EQ(report["scheduled"][1]["fireTime"], "01/04/2026 00:00:05");
    EXPECT_EQ(report["tournamentNotifications"], Json());
    EXPECT_EQ(report["storedTournamentNotifications"], "");
    Type(driver, "resume");
    EXPECT_EQ(game.Report()["notifications"]["scheduled"], Json::array());
    Type(driver, "pause");
    // The time is asked for again at every resume.
    EXPECT_THAT(game.Report()["errors"], ::testing::Each(Json("GetTime by cloud function not supported yet")));
  });

  // A day and an hour later the first reminder has been shown; the player taps it.
  Run("2026-01-02T01:00:00Z", [](app::Game& game, app::Driver& driver) {
    Type(driver, "frames 1");
    Json report = game.Report()["notifications"];
    EXPECT_EQ(Ids(report["shown"]), Json::array({1}));
    EXPECT_EQ(Ids(report["scheduled"]), Json::array({2}));
    engine::LogCapture log;
    Type(driver, "notification 1");
    EXPECT_TRUE(log.Contains(" IT WORKS!!!!!"));
    EXPECT_EQ(game.Report()["notifications"]["shown"], Json::array());
    Type(driver, "notification 1");  // nothing is shown any more
    EXPECT_TRUE(log.Contains("notification: no notification 1 is shown"));
  });
}

}  // namespace
