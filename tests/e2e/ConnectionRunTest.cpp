// `rackshot run` with the connectivity check's endpoint pointed at a loopback server the test starts: while it
// does not answer 200 the no-internet pop-up covers the intro, which waits; once it answers, the Reconnect tap
// lets the start go on to the first scene.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/engine/runtime/ProcessState.h"
#include "tests/e2e/ScriptRun.h"
#include "tests/platform/net/LoopbackHttpServer.h"

namespace {

using Json = nlohmann::json;
using rackshot::testing::Type;

constexpr const char* kEndpointsVariable = "RACKSHOT_CONNECTION__ENDPOINTS_TO_CHECK";
constexpr const char* kPopUp = "NoInternetPopUp";

class ConnectionRunTest : public rackshot::testing::RunFolderTest {
 protected:
  void SetUp() override {
    RunFolderTest::SetUp();
    server_.Add("/generate_204", {503, "unavailable"});
    const Json endpoints = Json::array({{{"endpointUrl", server_.Url("/generate_204")}, {"method", "GET"}, {"timeout", 2}}});
    ::setenv(kEndpointsVariable, endpoints.dump().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv(kEndpointsVariable);
    RunFolderTest::TearDown();
  }

  static bool Shows(const Json& screen, const char* popUp) {
    const Json& open = screen["open"];
    return std::find(open.begin(), open.end(), popUp) != open.end();
  }
  // Frames until the check has answered (the server answers on its own threads).
  static void UntilAnswered(app::Game& game, app::Driver& driver) {
    for (int i = 0; i < 2000 && game.Report()["connection"]["checking"] == true; ++i) {
      Type(driver, "frames 1");
      std::this_thread::yield();
    }
  }

  rackshot::testing::LoopbackHttpServer server_;
};

TEST_F(ConnectionRunTest, TheIntroWaitsUnderThePopUpUntilTheEndpointAnswers) {
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    Type(driver, "frames 1");
    UntilAnswered(game, driver);
    Type(driver, "wait 5");
    Json report = game.Report();
    EXPECT_EQ(report["screen"]["scene"], "IntroScene");
    EXPECT_TRUE(Shows(report["screen"], kPopUp)) << report["screen"].dump();
    EXPECT_EQ(report["connection"]["hasInternet"], false);
    EXPECT_THAT(Type(driver, "screen"), ::testing::HasSubstr("No internet connection"));
    // The back key does not take it away.
    Type(driver, "back");
    EXPECT_TRUE(Shows(game.Report()["screen"], kPopUp));

    server_.Add("/generate_204", {200, ""});
    Type(driver, "tap ConnectionCanvas/Popups/NoInternetPopUp/Content/Reconnect");
    UntilAnswered(game, driver);
    Type(driver, "wait 8");
    report = game.Report();
    EXPECT_EQ(report["connection"]["hasInternet"], true);
    EXPECT_EQ(report["connection"]["endpoints"][0]["isSuccess"], true);
    EXPECT_EQ(report["screen"]["scene"], "City1Tutorial");  // a new player's first scene
    EXPECT_FALSE(Shows(report["screen"], kPopUp));
    // The failures were the pop-up's own lines, on purpose; nothing else went wrong.
    for (const auto& error : report["errors"]) {
      const std::string line = error.get<std::string>();
      EXPECT_TRUE(line == "GetTime by cloud function not supported yet" ||
                  line.starts_with("LogEventNoInternetPopUpShown"))
          << line;
    }
  });
}

// In a development run the key O switches the network off for the checks that follow (here the one on
// coming back from the background), and on again.
TEST_F(ConnectionRunTest, TheKeyOSwitchesTheNetworkOffAndOnInDevelopmentRuns) {
  server_.Add("/generate_204", {200, ""});
  ::setenv("RACKSHOT_DEVELOPMENT__ENABLED", "true", 1);
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    Type(driver, "frames 1");
    UntilAnswered(game, driver);
    Type(driver, "wait 1");
    EXPECT_EQ(game.Report()["connection"]["hasInternet"], true);
    for (const bool on : {false, true}) {
      Type(driver, "key O");
      Type(driver, "pause");
      Type(driver, "resume");
      UntilAnswered(game, driver);
      const Json connection = game.Report()["connection"];
      EXPECT_EQ(connection["toggleInternet"], !on);
      EXPECT_EQ(connection["hasInternet"], on);
      EXPECT_EQ(connection["endpoints"][0]["isSuccess"], true);  // the endpoint itself answered
    }
  });
  ::unsetenv("RACKSHOT_DEVELOPMENT__ENABLED");
}

}  // namespace
