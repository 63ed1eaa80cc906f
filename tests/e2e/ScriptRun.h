#pragma once
// One run of `rackshot run` over a data folder, driven by a script or by a player typing one command at a time,
// with checks made while the game still runs; the analytics calls of a report counted by event name; and the
// fixture of a whole-run test with a data folder of its own.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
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

}  // namespace rackshot::testing
