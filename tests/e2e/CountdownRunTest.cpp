// A persistent countdown across runs of the program whose clocks start later each time, as a player who
// closes the game and comes back hours later; and time away within one run through pause, wait and resume.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/timers/TimeLimited.h"
#include "platform/engine/Core.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Culture.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using engine::Clock;
using std::chrono::hours;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// What owns a countdown in the game: a component that keeps it and saves it when the game goes away.
class CountdownOwner : public engine::Behaviour {};

constexpr int kBoxSeconds = 3 * 3600;

class CountdownRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() / ("rackshot-countdown-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
  }
  void TearDown() override {
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(dataDir_);
  }

  // One run of the program starting at the given hour of 2026-01-01, its script typed line by line.
  void Run(int startHour, const std::function<void(app::Game&, app::Driver&)>& play, const std::string& config = "") {
    engine::ProcessState::ResetAll();
    app::Options options;
    options.command = "run";
    options.dataDir = dataDir_.string();
    options.logLevel = "none";
    options.startTime = Clock::DefaultVirtualStart() + hours(startHour);
    if (!config.empty()) {
      options.configPath = (dataDir_.parent_path() / ("rackshot-countdown-config-" + std::to_string(::getpid()))).string();
      std::ofstream(options.configPath) << config;
    }
    {
      app::Game game(options);
      std::string error;
      ASSERT_TRUE(game.Start(error)) << error;
      app::Driver driver(game);
      rackshot::testing::Type(driver, "wait 6");  // the store is open
      ASSERT_TRUE(Prefs::IsInitialized);
      play(game, driver);
    }
    if (!options.configPath.empty()) std::filesystem::remove(options.configPath);
  }

  static std::unique_ptr<TimeLimited> Countdown() {
    auto* owner = engine::GameObject::Create("CountdownOwner")->AddComponent<CountdownOwner>();
    return std::make_unique<TimeLimited>("box", kBoxSeconds, owner);
  }
  static nlohmann::json Reported(app::Game& game) {
    const auto countdowns = game.Report()["countdowns"];
    return countdowns.empty() ? nlohmann::json() : countdowns[0];
  }

  std::filesystem::path dataDir_;
};

TEST_F(CountdownRunTest, ACountdownGoesOnAcrossRestartsAndEndsWhileTheGameIsClosed) {
  Run(0, [](app::Game& game, app::Driver& driver) {
    auto box = Countdown();
    box->StartTimer({});
    rackshot::testing::Type(driver, "wait 10");
    box->StopAndSaveTimer();
    EXPECT_EQ(Reported(game)["secondsLeft"], kBoxSeconds - 11);
  });

  // Two hours later: the two hours are credited and it ticks at once.
  Run(2, [](app::Game& game, app::Driver& driver) {
    const int before = Reported(game)["secondsLeft"];
    EXPECT_EQ(before, kBoxSeconds - 11 - 2 * 3600 + 16 - 6) << "saved 16 s into the first run, read 6 s into this one";
    auto box = Countdown();
    EXPECT_TRUE(box->CheckIfTimerStarted());
    EXPECT_EQ(box->GetCurrentTime(), before - 1);
    rackshot::testing::Type(driver, "wait 5");
    EXPECT_EQ(box->GetCurrentTime(), before - 6);
    box->StopAndSaveTimer();
  });

  // Long after it ran out: finished on creation, the owner hears it once and the record goes.
  Run(9, [](app::Game& game, app::Driver&) {
    EXPECT_EQ(Reported(game)["finished"], true);
    auto box = Countdown();
    int heard = 0;
    engine::Subscription finished;
    box->SubscribeAndCheckIfTimerFinished(finished, [&] { ++heard; });
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(game.Report()["countdowns"].empty());
    EXPECT_EQ(game.errors(), std::vector<std::string>{"GetTime by cloud function not supported yet"});
  });
}

TEST_F(CountdownRunTest, ADamagedRecordIsReportedAndTheCountdownStartsAgainFromItsFullTime) {
  Run(0, [](app::Game& game, app::Driver&) {
    Prefs::SetString("global", "TL_box", "12#not a date");
    EXPECT_EQ(Reported(game)["readable"], false);
  });
  Run(1, [](app::Game& game, app::Driver&) {
    auto box = Countdown();
    EXPECT_EQ(box->GetCurrentTime(), kBoxSeconds);
    EXPECT_FALSE(box->CheckIfTimerStarted());
    EXPECT_TRUE(game.Report()["countdowns"].empty());
    const auto errors = game.errors();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_NE(errors.back().find("The countdown record TL_box cannot be read"), std::string::npos) << errors.back();
  });
}

TEST_F(CountdownRunTest, PauseWaitResumeLeavesTheGameForHoursWithoutAFrame) {
  Run(0, [](app::Game& game, app::Driver& driver) {
    ASSERT_EQ(game.Report()["serverTime"]["initialized"], true);
    rackshot::testing::Type(driver, "pause");
    const auto report = game.Report();
    const auto utc = Clock::UtcNow();
    const double real = engine::Time::realtimeSinceStartup();
    for (const char* line : {"wait 3600", "wait 3600", "frames 60", "tap Canvas/Nothing"})
      rackshot::testing::Type(driver, line);
    EXPECT_EQ(game.Report()["frames"], report["frames"]);
    EXPECT_EQ(game.Report()["time"], report["time"]);
    // Two hours, a second's worth of frames and a tap's frame pass, on the wall clock and in real time alike.
    const double passed = 7201.0 + 1.0 / 60.0;
    EXPECT_NEAR(std::chrono::duration<double>(Clock::UtcNow() - utc).count(), passed, 1e-5);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - real, passed, 1e-5);

    // Back in the game the trusted time is asked again, from the cloud's server time, which moved as well.
    rackshot::testing::Type(driver, "resume");
    rackshot::testing::Type(driver, "wait 2");
    EXPECT_EQ(game.Report()["serverTime"]["currentTime"],
              engine::Culture::FormatDateTime(QuorvaneGames::Packages::QuorvaneGamesTimeManager::CurrentTime(), ""));
    const auto behind = Clock::UtcNow() - QuorvaneGames::Packages::QuorvaneGamesTimeManager::CurrentTime();
    EXPECT_LT(std::chrono::abs(behind), std::chrono::seconds(3));
    EXPECT_GT(game.Report()["frames"].get<int>(), report["frames"].get<int>());
  });
}

TEST_F(CountdownRunTest, TheLocalClockRunsAtTheSettingsOffsetFromUtc) {
  Run(0, [](app::Game&, app::Driver&) { EXPECT_EQ(Clock::LocalNow(), Clock::UtcNow()); });
  Run(0, [](app::Game&, app::Driver&) { EXPECT_EQ(Clock::LocalNow() - Clock::UtcNow(), -std::chrono::minutes(330)); },
      R"({"localClock": {"utcOffsetMinutes": -330}})");
}

}  // namespace
