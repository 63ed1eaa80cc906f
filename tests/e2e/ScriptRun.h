#pragma once
// One run of `rackshot run` over a data folder, driven by a script or by a player typing one command at a time,
// with checks made while the game still runs; the analytics calls of a report counted by event name; and the
// fixture of a whole-run test with a data folder of its own.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Script.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/settings/LocalSettings.h"
#include "tutorial/TutorialController.h"

namespace rackshot::testing {

// Each test starts from an empty data folder of its own (named after the test group) and a process state
// reset as at start; the folder is removed and the state reset again after it.
class RunFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetAll();
    const std::string group = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    dataDir_ = std::filesystem::temp_directory_path() / ("rackshot-" + group + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
  }
  void TearDown() override {
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(dataDir_);
  }

  std::filesystem::path dataDir_;
};

// Prepares the data folder as a device where the player has got that far: the tutorial's checkpoint and the
// wallet, as the local settings hold them before any run.
inline void StorePlayer(const std::filesystem::path& dataDir, int tutorialCheckpoint, int coins, int gems) {
  engine::LocalSettings::Open(dataDir / engine::LocalSettings::kFileName);
  engine::LocalSettings::SetInt(TutorialController::kCheckpointKey, tutorialCheckpoint);
  engine::LocalSettings::SetInt("Coins", coins);
  engine::LocalSettings::SetInt("Gems", gems);
  engine::LocalSettings::Save();
  engine::LocalSettings::Close();
}

// A run whose commands come from the caller as it goes, as a player types them into `rackshot play`; its clock
// starts at the real time unless a start time is given (--start-time).
inline void RunPlayer(const std::string& dataDir, const std::function<void(app::Game&, app::Driver&)>& play,
                      std::uint64_t seed = 1,
                      std::optional<std::chrono::system_clock::time_point> startTime = std::nullopt) {
  engine::ProcessState::ResetAll();
  app::Options options;
  options.command = "run";
  options.dataDir = dataDir;
  options.logLevel = "none";
  options.seed = seed;
  options.startTime = startTime;
  app::Game game(options);
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  app::Driver driver(game);
  play(game, driver);
}

inline void RunScript(const std::string& dataDir, const std::string& script, const std::function<void(app::Game&)>& check,
                      std::uint64_t seed = 1) {
  RunPlayer(
      dataDir,
      [&](app::Game& game, app::Driver& driver) {
        std::ostringstream out;
        for (const auto& command : app::ParseScript(script).commands) driver.Execute(command, out);
        check(game);
      },
      seed);
}

// One command, as a line typed at the terminal; answers what the command printed.
inline std::string Type(app::Driver& driver, const std::string& line) {
  std::ostringstream out;
  const app::ParsedLine parsed = app::ParseCommand(line, 1);
  EXPECT_TRUE(parsed.command.has_value()) << line;
  if (parsed.command) driver.Execute(*parsed.command, out);
  return out.str();
}

// Ends the home scene's tutorial at once, as if the player had walked it to its end: for runs about what the
// home screen does afterwards.
inline void SkipHomeTutorial(app::Driver& driver) {
  if (TutorialController* controller = TutorialController::Find()) {
    TutorialController::SaveTutorialCheckpoint(TutorialCheckpoint::COMPLETED);
    QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(TutorialController::kDocument);
    controller->DestroyTutorialObjects();
  }
  Type(driver, "frames 1");
}

inline int CountEvents(const nlohmann::json& report, const std::string& name) {
  int count = 0;
  for (const auto& call : report["analytics"])
    count += call["call"] == "LogEvent" && call["arguments"].value("name", std::string()) == name ? 1 : 0;
  return count;
}

// The percent of a fill bar on the printed screen ("PowerBar [####................] 21.4%"), or nothing.
inline std::optional<double> BarFill(const std::string& screen, const std::string& name) {
  std::smatch found;
  if (!std::regex_search(screen, found, std::regex("  " + name + R"( \[[#.]+\] ([0-9.]+)%)"))) return std::nullopt;
  return std::stod(found[1].str());
}

// One shot released at the top of the power bar, where the release is perfect: waits for the ball in the hand
// (the bar back at empty), presses, and lets go in the frame before the bar peaks. False when the bar never
// rose (the player could not shoot).
inline bool ShootPerfect(app::Driver& driver) {
  for (int frame = 0; frame < 300 && BarFill(Type(driver, "screen"), "PowerBar").value_or(-1.0) > 0.0; ++frame)
    Type(driver, "frames 1");
  Type(driver, "press");
  double last = 0.0;
  for (int frame = 0; frame < 180; ++frame) {
    Type(driver, "frames 1");
    const double fill = BarFill(Type(driver, "screen"), "PowerBar").value_or(0.0);
    // The release counts in the next frame, when the bar has risen once more by as much as it just did.
    if (last > 0.0 && fill > last && fill + (fill - last) >= 97.0) {
      Type(driver, "release");
      return true;
    }
    last = fill;
  }
  Type(driver, "release");
  return false;
}

// The tutorial court's step, as the report names it (empty without a chain).
inline std::string TutorialStep(app::Game& game) {
  const nlohmann::json step = game.Report()["tutorial"]["step"];
  return step.is_string() ? step.get<std::string>() : std::string();
}

// Runs the game in small waits until the condition holds; false when it never did within the seconds.
inline bool WaitUntil(app::Driver& driver, const std::function<bool()>& condition, double seconds) {
  for (double waited = 0.0; waited <= seconds; waited += 0.25) {
    if (condition()) return true;
    Type(driver, "wait 0.25");
  }
  return condition();
}

// A new player's tutorial court, from the first start: picks the character (SelectPlayer0 or SelectPlayer1, then
// Confirm), scores the drill's three balls, taps through the message before the match, plays the match with
// perfect releases (tapping through the replay's message after a loss or a draw) until the result shows, and
// leaves it with Continue for the home scene. A run that starts later (at a stored checkpoint) joins where the
// court resumes; a walk told to stop at PLAYER_SELECTED or INITIAL_SHOTS_DONE ends a second after that save.
// Answers the number of matches played.
inline int PlayTutorialCourt(app::Game& game, app::Driver& driver, int character = 0,
                             TutorialCheckpoint stopAt = TutorialCheckpoint::GAMEPLAY_FINISHED) {
  const auto step = [&] { return TutorialStep(game); };
  const auto tapToContinue = [&] { return game.Report()["tutorial"].value("tapToContinue", false); };
  EXPECT_TRUE(WaitUntil(driver, [&] { return !step().empty(); }, 10.0)) << "no tutorial court";
  if (step() == "PlayerSelect") {
    Type(driver, "wait 1");
    Type(driver, "tap Canvas/TutorialPick/SelectPlayer" + std::to_string(character));
    Type(driver, "wait 0.5");
    Type(driver, "tap Canvas/TutorialPick/Confirm");
    EXPECT_TRUE(WaitUntil(driver, [&] { return step() == "Drill"; }, 2.0)) << step();
    Type(driver, "wait 1");
    if (stopAt == TutorialCheckpoint::PLAYER_SELECTED) return 0;
  }
  if (step() == "Drill") {
    Type(driver, "wait 5");  // the characters are placed and the player stands at the drill spot
    for (int shot = 0; shot < 20 && step() == "Drill"; ++shot) {
      ShootPerfect(driver);
      Type(driver, "wait 1.5");
    }
    EXPECT_NE(step(), "Drill") << "three drill balls did not go in";
  }
  if (step() == "DrillDone") {
    EXPECT_TRUE(WaitUntil(driver, tapToContinue, 3.0));
    Type(driver, "tap TutorialCanvas/TapToContinue");
    Type(driver, "wait 1");
    if (stopAt == TutorialCheckpoint::INITIAL_SHOTS_DONE) return 0;
  }
  for (int turn = 0; turn < 400 && step() != "Result"; ++turn) {
    if (step() == "Replay" && tapToContinue()) {
      Type(driver, "tap TutorialCanvas/TapToContinue");
    } else if (game.Report()["match"].value("phase", 0) == 2) {
      ShootPerfect(driver);
    } else {
      Type(driver, "wait 0.5");
    }
  }
  EXPECT_EQ(step(), "Result");
  const int matches = CountEvents(game.Report(), "qv_tutorial_go");
  Type(driver, "wait 2");
  Type(driver, "tap Canvas/Menus/RoundEndMenu/Content/Continue");
  Type(driver, "wait 5");
  return matches;
}

}  // namespace rackshot::testing
